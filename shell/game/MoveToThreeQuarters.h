#pragma once
// Moves a window so that its centre lies at three quarters of its parent's width and
// height (screen pixels), keeping the middle of the map free.

class wxWindow;

void MoveToThreeQuarters(wxWindow& window, const wxWindow& parent);
