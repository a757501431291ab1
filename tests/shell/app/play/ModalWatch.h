#pragma once
// The modal dialogs a program runs, innermost last, each with the serial of its start: the
// drivers of the game's processes wait on them. Each start is printed with the driver's
// name, for a failure's report.

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

class ModalWatch : public wxModalDialogHook {
public:
    explicit ModalWatch(std::string who) : who_(std::move(who)) { Register(); }
    ~ModalWatch() override { Unregister(); }
    wxDialog* Top() const { return open_.empty() ? nullptr : open_.back().dialog; }
    int TopSerial() const { return open_.empty() ? 0 : open_.back().serial; }
    bool None() const { return open_.empty(); }
    bool IsOpen(const wxDialog* d) const {
        return std::any_of(open_.begin(), open_.end(),
                           [d](const Open& o) { return o.dialog == d; });
    }

protected:
    int Enter(wxDialog* dialog) override {
        open_.push_back({dialog, ++serial_});
        std::printf("%s: modal %d \"%s\"\n", who_.c_str(), serial_,
                    static_cast<const char*>(dialog->GetTitle().utf8_str()));
        std::fflush(stdout);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            if (it->dialog == dialog) {
                open_.erase(std::next(it).base());
                break;
            }
    }

private:
    struct Open {
        wxDialog* dialog;
        int serial;
    };
    std::string who_;
    std::vector<Open> open_;
    int serial_ = 0;
};
