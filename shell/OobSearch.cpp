/*
 * Cuts the edit's text down to a search text, lets the order of battle find the names, and picks
 * the dialog's result from the selected row or the first match.
 */
#include "shell/OobSearch.h"

#include "common/OrderOfBattle.h"

std::string SearchText(const std::string& editText) {
    // Without a line break the search gives npos, and substr then takes the whole text.
    std::string line = editText.substr(0, editText.find_first_of("\r\n"));
    if (line.size() > 80)
        line.resize(80);
    return line;
}

std::vector<OobNode*> SearchOob(OrderOfBattle& oob, const std::string& editText) {
    std::vector<OobNode*> out;
    const std::string text = SearchText(editText);
    if (text.empty())
        return out;
    PtrList<OobNode> found;
    oob.FindByName(String(text.c_str()), found);
    for (OobNode* n : found)
        out.push_back(n);
    return out;
}

OobNode* FindResult(OrderOfBattle& oob, const std::string& editText, OobNode* selectedNode,
                    const std::string& selectedRowText) {
    const std::string text = SearchText(editText);
    if (text.empty())
        return nullptr;
    // Both texts are cut the same way, so a row longer than 80 characters still equals its copy in
    // the edit.
    if (selectedNode && text == SearchText(selectedRowText))
        return selectedNode;
    const std::vector<OobNode*> found = SearchOob(oob, text);
    return found.empty() ? nullptr : found.front();
}
