#include "shell/wx/ListDialog.h"

ListDialog::ListDialog(wxWindow* parent, std::string caption,
                       std::unique_ptr<MemberCallback> callback)
    : parent_(parent), caption_(std::move(caption)), callback_(std::move(callback)) {}

ListDialog::~ListDialog() = default;

int ListDialog::DoModal() {
    if (window_)
        return wxID_CANCEL; // already running: a second loop of the same dialog nests none
    ListDialogWindow window(parent_, caption_, BuildRows());
    window_ = &window;
    window.OnSelect([this](int row) { OnRowSelected(row); });
    if (DoubleClickIsOk())
        window.DoubleClickIsOk();
    else
        window.OnDoubleClick([this](int row) { OnRowDoubleClicked(row); });
    window.OnClosing([this] { OnClosing(); });
    // The rows, and what the owner keeps of them, are built again from the battle read.
    window.OnBattleReplaced([this] { Refill(); });
    window.PlaceOverParent(AtThreeQuarters());
    const int result = window.ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
    window_ = nullptr;
    return result;
}

void ListDialog::EndWithOk() {
    if (window_)
        window_->EndWithOk();
}

void ListDialog::Notify() {
    if (callback_)
        callback_->Invoke();
}

void ListDialog::Refill() {
    if (window_)
        window_->SetRows(BuildRows());
}
