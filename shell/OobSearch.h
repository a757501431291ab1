#pragma once
// The find dialog's search, without windows: the nodes of an order of battle whose names
// contain a text, and the node the dialog returns when it closes.

#include <string>
#include <vector>

class OobNode;
class OrderOfBattle;

// The first line of an edit's text, at most 80 characters.
std::string SearchText(const std::string& editText);
// Every node whose name contains the search text of the edit, in the order of battle's
// order; none for an empty text.
std::vector<OobNode*> SearchOob(OrderOfBattle& oob, const std::string& editText);
// The node the dialog returns: while the edit still holds the selected row's text, that
// row's node (so the ninth of nine equal names, or a name inside an earlier one, is
// returned as chosen); otherwise the first node whose name contains the edit's text, null
// when none or when the text is empty.
OobNode* FindResult(OrderOfBattle& oob, const std::string& editText, OobNode* selectedNode,
                    const std::string& selectedRowText);
