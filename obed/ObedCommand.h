#pragma once
// The command ids of the order-of-battle editor's menus, toolbar and accelerators.

namespace ObedCommand {
constexpr int kNew = 101;
constexpr int kOpen = 102;
constexpr int kSave = 103;
constexpr int kSaveAs = 104;
constexpr int kFixIndexing = 107;
constexpr int kExit = 108;
constexpr int kAdd = 201;
constexpr int kEdit = 202;
constexpr int kDelete = 203;
constexpr int kCopy = 204;
constexpr int kPaste = 205;
constexpr int kRaise = 206;
constexpr int kLower = 207;
constexpr int kPicture = 208;
constexpr int kContents = 301;
constexpr int kAbout = 302;
// The pop-up menu of the Data commands.
constexpr int kDataPopup = 400;
} // namespace ObedCommand
