/*
 * Declares the adapter between the OobTreeView interface and a wxTreeCtrl, so that editing code
 * can work with plain handles while this class alone does the conversion.
 */
#pragma once
// The editing commands' tree on a wxTreeCtrl: an item's data is the node it shows.

#include <wx/treectrl.h>

#include "obed/OobTreeView.h"

class WxOobTreeView : public OobTreeView {
public:
    // The control has to exist already and to outlive the calls made here, since each method goes
    // straight to it without testing the pointer.
    explicit WxOobTreeView(wxTreeCtrl* tree) : tree_(tree) {}

    TreeItem ResetRoot(const std::string& label) override;
    TreeItem Root() const override;
    TreeItem Append(TreeItem parent, const std::string& label, int image, OobNode* node) override;
    TreeItem InsertAfter(TreeItem parent, TreeItem after, const std::string& label, int image,
                         OobNode* node) override;
    void Delete(TreeItem item) override;
    void DeleteChildren(TreeItem item) override;
    void SetLabel(TreeItem item, const std::string& label) override;
    void SetImage(TreeItem item, int image) override;
    void Select(TreeItem item) override;
    void Expand(TreeItem item) override;
    TreeItem Selected() const override;
    TreeItem Parent(TreeItem item) const override;
    TreeItem FirstChild(TreeItem item) const override;
    TreeItem NextSibling(TreeItem item) const override;
    TreeItem PreviousSibling(TreeItem item) const override;
    OobNode* Node(TreeItem item) const override;
    std::string Label(TreeItem item) const override;
    int Image(TreeItem item) const override;

    // The inverse of the conversion in the .cpp file; null gives an id whose IsOk() is false.
    static wxTreeItemId Id(TreeItem item) { return wxTreeItemId(item); }

private:
    // Not owned: nothing here deletes it.
    wxTreeCtrl* tree_;
};
