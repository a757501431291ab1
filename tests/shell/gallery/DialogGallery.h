#pragma once
// Every dialog of the game built from canned data, for the screenshot program and the test
// that no dialog cuts its controls: the demo battle of the working folder as it starts, and
// the same battle with long names (formations, units, sides, map labels and the unit
// database's records lengthened), so that a dialog laid out for short texts shows where it
// cuts. Each entry builds its dialog over a parent, shows it, hands it over while it is on
// the screen and closes it again.
//
// A new dialog gets one row in the table at the end of DialogGallery.cpp: its class name,
// its picture's name and a function that builds and shows it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/String.h"

class AiControl;
class UnitDatabase;
class wxDialog;
class wxWindow;

class DialogGallery {
public:
    // What an entry builds its dialog from.
    struct Data {
        wxWindow* parent = nullptr;
        AiControl* battle = nullptr;
        const UnitDatabase* database = nullptr; // the unit database the reports show
        bool longNames = false;
    };
    // Calls `up` once the dialog is on the screen; the dialog closes after it returns.
    using WhileUp = std::function<void(wxDialog&)>;
    struct Entry {
        const char* name;    // the dialog's class
        const char* picture; // "dialog-<picture>.png", "dialog-<picture>-long.png"
        void (*show)(const Data& data, const WhileUp& up);
    };
    static const std::vector<Entry>& Entries();

    // The data of one variant: the demo battle ("demo.scn" of the working folder), with
    // long names when asked; the side names are lengthened too while it lives.
    class Variant {
    public:
        explicit Variant(bool longNames);
        ~Variant();
        Variant(const Variant&) = delete;
        Variant& operator=(const Variant&) = delete;

        // False when the demo could not be started (the reason on standard error).
        bool Ok() const { return ok_; }
        Data For(wxWindow* parent) const;

    private:
        std::unique_ptr<AiControl> battle_;
        std::unique_ptr<UnitDatabase> database_;
        bool longNames_;
        bool ok_ = false;
        String sides_[2];
    };
};
