#pragma once
// The frame's toolbar, drawn by us: the toolkit's toolbars do not wrap into rows. Buttons
// of 27 x 26 pixels with 20 x 20 images and separators of 8 pixels, in rows where the
// wrap marks say; each button shows its enabled and checked state (the frame's menu update
// handlers give them), tells its help text while the pointer is over it and sends its
// command when clicked. It draws into a buffer and runs on any window host.

#include <functional>
#include <string>
#include <vector>

#include "platform/SurfaceWindow.h"

class wxWindow;

class ToolBarStrip : public SurfaceWindow {
public:
    struct ButtonState {
        bool enabled = true;
        bool checked = false;
        friend bool operator==(const ButtonState&, const ButtonState&) = default;
    };
    static constexpr int kButtonWidth = 27;
    static constexpr int kButtonHeight = 26;
    static constexpr int kSeparatorWidth = 8;
    static constexpr int kImageSize = 20;
    static constexpr int kRowHeight = kButtonHeight + 2;
    static constexpr Colour kFace = Rgb(212, 208, 200);

    // The entries (command ids, 0 a separator) and one wrap mark per entry.
    void SetButtons(std::vector<int> entries, std::vector<bool> wraps);
    const std::vector<int>& Entries() const { return entries_; }
    // The images, one 20 x 20 cell per button in order, left to right (white is the
    // button's face); without a sheet each button shows the initials of its text.
    void SetImages(const Surface* sheet);
    // The help text of a command (tooltip and fly-by help).
    void SetTextSource(std::function<std::string(int id)> text) { text_ = std::move(text); }
    // Redraws the button when its state changed.
    void SetState(int id, ButtonState state);
    ButtonState State(int id) const;
    // Sets every button's state from the update handlers `owner` (the frame) has for its
    // command, as the command's menu item gets it; a command nobody claims stays enabled.
    void UpdateStates(wxWindow& owner);

    // The height the strip needs for its rows.
    int StripHeight() const;
    int RowCount() const;
    // The command under the point, 0 for none; the button's rectangle by command.
    int CommandAt(Point p) const;
    Rect ButtonRect(int id) const;
    // The button the pointer is over, as the strip last heard (0 none).
    int Hovered() const { return hover_; }

    // Sent when a button is clicked, and when the pointer comes over a button (its
    // command) or leaves the buttons (0).
    std::function<void(int id)> onCommand;
    std::function<void(int id)> onHover;

    void OnSize(int width, int height) override;
    void OnPaint(const Rect& invalid) override;
    void OnMouse(const MouseEvent& e) override;

    const Surface& Buffer() const { return buffer_; }

private:
    struct Button {
        int id = 0;
        int image = 0; // the cell in the sheet
        Rect rect;
    };
    void Layout();
    void Draw();
    void DrawButton(const Button& b);
    void RedrawButton(int id);

    std::vector<int> entries_;
    std::vector<bool> wraps_;
    std::vector<Button> buttons_;
    std::vector<std::pair<int, ButtonState>> states_;
    int rows_ = 1;
    const Surface* sheet_ = nullptr;
    std::function<std::string(int)> text_;
    Surface buffer_;
    int pressed_ = 0;
    int hover_ = 0;
};
