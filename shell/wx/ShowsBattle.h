#pragma once
// A window over a frame that shows parts of the frame's battle (its organisations, units,
// reinforcement entries, support entries) and keeps pointers to them while it is open.
// When the frame reads the battle again (a file, or the battle a network host sends while
// the window's modal loop runs), those parts are gone: the frame tells every such window
// over it, which lets go of what it held and shows the battle as it is now, or closes.

class wxWindow;

class ShowsBattle {
public:
    // The battle was read again: nothing held of the old one may be used.
    virtual void BattleReplaced() = 0;

protected:
    ~ShowsBattle() = default;
};

// Tells every top-level window over `frame` (its dialogs and theirs) that shows the battle.
void TellBattleReplaced(const wxWindow& frame);
