#pragma once
// How wide a tree control must be to show its items whole, for dialogs that size their trees
// from what they hold rather than cut long names at the right edge.

class wxTreeCtrl;

// The width, in pixels, that shows every item's picture and text whole at its depth, as if
// every item were expanded, with the control's border and room for a vertical scroll bar.
int TreeContentWidth(const wxTreeCtrl& tree);
