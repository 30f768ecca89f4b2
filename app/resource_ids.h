#pragma once
// Resource ids: dialogs, the menu, the string, icons, cursors and bitmaps.

namespace vornik {

// Dialogs
inline constexpr int kDialogAbout = 100;
inline constexpr int kDialogMain = 102;
inline constexpr int kDialogPicker = 148;

// Menu bar and the system menu's About text
inline constexpr int kMenuMain = 130;
inline constexpr int kStringAboutItem = 101;

// Icons
inline constexpr int kIconMain = 128;
inline constexpr int kIconFill = 140;
inline constexpr int kIconPencil = 141;
inline constexpr int kIconEllipse = 144;
inline constexpr int kIconLine = 145;
inline constexpr int kIconRectangle = 146;
inline constexpr int kIconSelect = 150;
inline constexpr int kIconNextSprite = 153;
inline constexpr int kIconPrevSprite = 154;
inline constexpr int kIconPickerButton = 155;
inline constexpr int kIconFlipHorizontal = 156;
inline constexpr int kIconFlipVertical = 157;
inline constexpr int kIconRoundRect = 159;
inline constexpr int kIconEyedropper = 160;

// Cursors, all 32 x 32
inline constexpr int kCursorPencil = 131;
inline constexpr int kCursorEyedropper = 132;
inline constexpr int kCursorCrosshair = 143;
inline constexpr int kCursorMove = 151;
inline constexpr int kCursorHand = 152;  // sprite picker
inline constexpr int kCursorFill = 161;

// Menu item pictures
inline constexpr int kBitmapOpenRom = 162;
inline constexpr int kBitmapUndo = 163;
inline constexpr int kBitmapCut = 164;
inline constexpr int kBitmapSaveAll = 165;
inline constexpr int kBitmapSaveSprite = 166;
inline constexpr int kBitmapCopy = 168;
inline constexpr int kBitmapPaste = 169;
inline constexpr int kBitmapDelete = 170;
inline constexpr int kBitmapRedo = 171;
inline constexpr int kBitmapAbout = 175;

// The About box's banner
inline constexpr int kBitmapAboutBanner = 174;

}  // namespace vornik
