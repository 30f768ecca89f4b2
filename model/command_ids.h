#pragma once
// Command ids of the menu bar, the shortcuts and the buttons routed to them.

namespace vornik {

// File
inline constexpr int kCommandOpenRom = 57601;
inline constexpr int kCommandCloseRom = 57602;
inline constexpr int kCommandSaveSprite = 57603;  // also button 1027
inline constexpr int kCommandSaveAll = 32774;     // also button 1028
inline constexpr int kCommandExit = 32775;
// File > Open Recent: the k-th image opened last is kCommandRecentFirst + k, k = 0..7.
inline constexpr int kCommandRecentFirst = 57616;
inline constexpr int kCommandRecentLast = 57623;

// Edit
inline constexpr int kCommandUndo = 57643;
inline constexpr int kCommandRedo = 57644;
inline constexpr int kCommandCut = 57635;
inline constexpr int kCommandCopy = 57634;
inline constexpr int kCommandPaste = 57637;
inline constexpr int kCommandDelete = 32783;
inline constexpr int kCommandFlipHorizontal = 32788;  // also button 1065
inline constexpr int kCommandFlipVertical = 32789;    // also button 1066

// View
inline constexpr int kCommandGroupWindow = 32790;
inline constexpr int kCommandPreviousGroup = 32791;
inline constexpr int kCommandNextGroup = 32792;

// Help
inline constexpr int kCommandAbout = 32785;

// The dialogs' own OK and Cancel, which end a dialog.
inline constexpr int kCommandOk = 1;
inline constexpr int kCommandCancel = 2;

// System-menu command that would open the About box; no item carries it.
inline constexpr int kSysCommandAbout = 16;

}  // namespace vornik
