#pragma once
// The frame of a program that shows a map, on DocFrame: the windows of the map view and of
// the unit panel (whose drawing logic the layer above owns), the status bar and the
// toolbar strip with its button sheet, and what the game's and the scenario editor's
// frames do with them alike: the buttons' tooltips and prompts, their states taken from the
// menu's update handlers at idle time, every menu command no layer claims greyed, the
// message line, the keys wherever the focus is (Shift shows the map's location labels
// while it is held, the arrow keys scroll the map one line, Ctrl updates the buttons that
// follow it; in a frame that asks for it Page Up and Page Down scroll a page, Home and End
// to the map's top and bottom, with Ctrl to its corners), and the map's edge scroll paused
// while the application is inactive.
//
// Waits in the middle of a handler (animations, pauses) keep the frame answering: menus
// open, tool tips and the buttons' help show, the windows paint. What would change the
// battle meanwhile (a command, a key, a call queued for the frame, a close) is held and
// handled after the wait, in the order it came. A key that an open menu took never reaches
// the frame's keys.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Rect.h"
#include "shell/KeyRepeat.h"
#include "shell/wx/AppActivation.h"
#include "shell/wx/DocFrame.h"

class BitmapSurface;
class HexStatusBar;
class MapView;
class ToolBarStrip;
class WxWindowHost;
class wxKeyEvent;
class wxMenuEvent;

class MapFrame : public DocFrame {
public:
    MapFrame();
    ~MapFrame() override;

    // What the frame asks the system, replaced by tests: the screen's size and whether the
    // Ctrl key is held.
    void SetScreenSizeSource(std::function<Size()> source) { screenSize_ = std::move(source); }
    void SetControlKeySource(std::function<bool()> source) { controlKey_ = std::move(source); }
    Size ScreenSize() const { return screenSize_(); }
    bool ControlKeyDown() const { return controlKey_(); }

    // A key pressed anywhere in the frame, after the frame's own keys; the layers pass it to
    // their base first.
    virtual void OnKeyDown(int /*key*/, bool /*autoRepeat*/) {}
    // The status text of the moment (pane 0 when no prompt shows).
    virtual void GetStatusText(std::string& out) = 0;

    // The message line: a text, and a refusal (the text with a beep when the map beeps).
    void SetStatusText(const std::string& text);
    void ShowMessage(const std::string& text);
    // The status text of the moment on the message line.
    void UpdateStatusText();

    // Waits ms milliseconds in the middle of a handler, the frame answering meanwhile.
    void WaitAnswering(unsigned ms);

    // Whether Page Up, Page Down, Home and End scroll the map (the scenario editor gives
    // them commands of its own).
    virtual bool PageKeysScroll() const { return false; }

    HexStatusBar* StatusBar() const { return statusBar_; }
    ToolBarStrip& ToolBar() const { return *toolStrip_; }
    WxWindowHost* MapWindow() const { return mapHost_; }
    WxWindowHost* PanelWindow() const { return panelHost_; }
    WxWindowHost* ToolBarWindow() const { return toolHost_; }

protected:
    // The map view the frame shows.
    virtual MapView& FrameMap() const = 0;
    // A toolbar button's text (its tooltip): its menu item's, or the layer's own for the
    // buttons without one.
    virtual std::string ButtonText(int id) const = 0;
    // What the message line says while the pointer is over the button; its text unless the
    // layer has a prompt of its own.
    virtual std::string ButtonHelp(int id) const { return ButtonText(id); }

    // (Re)builds the toolbar strip with these entries (0 a separator) and the button sheet
    // "res/<sheet>.bmp"; without the sheet the buttons show their initials.
    void BuildToolStrip(const std::vector<int>& entries, const std::string& sheet);
    // Places the strip across the top of the client area, `width` wide, with its wrap
    // marks; gives its height.
    int PlaceToolStrip(const std::vector<int>& entries, std::vector<bool> wraps, int width);
    // The menu's update handlers decide each button's state.
    void UpdateToolStates();
    // Key releases and focus losses of the map's and the panel's windows reach the frame.
    void BindKeyWindows();
    // Holds what reaches the frame during a wait; drops the keys a menu took.
    bool TryBefore(wxEvent& e) override;

    WxWindowHost* mapHost_ = nullptr;
    WxWindowHost* panelHost_ = nullptr;
    WxWindowHost* toolHost_ = nullptr;
    HexStatusBar* statusBar_ = nullptr;
    std::unique_ptr<ToolBarStrip> toolStrip_;
    std::unique_ptr<BitmapSurface> toolSheet_; // the strip's images; outlives its use there

private:
    static std::unique_ptr<BitmapSurface> LoadToolSheet(const std::string& sheet);
    void OnCharHook(wxKeyEvent& e);
    // The frame's keys: what a key does, and whether the frame takes it for itself (the
    // map's scrolling keys), so that it goes on to no accelerator.
    void HandleKey(wxKeyEvent& e);
    bool TakesKey(const wxKeyEvent& e) const;
    // Page Up, Page Down, Home or End scrolls the map; false for any other key.
    bool ScrollByPageKey(int key, bool control);
    void OnKeyUp(wxKeyEvent& e);
    void OnFocusLost(wxFocusEvent& e);
    void OnIdle(wxIdleEvent& e);
    void OnUnclaimedCommand(wxUpdateUIEvent& e);
    void OnToolCommand(int id);
    void OnToolHover(int id);
    void HideLocationLabels();
    void OnMenuOpen(wxMenuEvent& e);
    void OnMenuClose(wxMenuEvent& e);

    bool shiftDown_ = false;
    // Menus open now, and a menu closed since the frame last went idle: a key that comes
    // meanwhile was the menu's.
    int menusOpen_ = 0;
    bool menuJustClosed_ = false;
    KeyRepeat keyRepeat_;
    std::function<Size()> screenSize_;
    std::function<bool()> controlKey_;
    AppActivation activation_;

    wxDECLARE_EVENT_TABLE();
};
