#pragma once
// Control ids of the main window (dialog 102) and of the sprite picker (dialog 148).

namespace vornik {

// Navigation and preview
inline constexpr int kControlPrevSprite = 1025;    // "<"
inline constexpr int kControlNextSprite = 1026;    // ">"
inline constexpr int kControlPreview = 1029;
inline constexpr int kControlSpriteNumber = 1030;  // digits-only edit
inline constexpr int kControlPickerButton = 1061;

// Saving
inline constexpr int kControlSaveSprite = 1027;
inline constexpr int kControlSaveAll = 1028;

// Tool radio buttons, one group beginning at the pencil
inline constexpr int kControlToolPencil = 1033;
inline constexpr int kControlToolFill = 1034;
inline constexpr int kControlToolSelect = 1035;
inline constexpr int kControlToolLine = 1036;
inline constexpr int kControlToolRectangle = 1037;
inline constexpr int kControlToolEllipse = 1038;
inline constexpr int kControlToolEyedropper = 1042;
inline constexpr int kControlToolRoundRect = 1043;

// Flip buttons
inline constexpr int kControlFlipHorizontal = 1065;
inline constexpr int kControlFlipVertical = 1066;

// Option panel
inline constexpr int kControlLineSizeLabel = 1068;
inline constexpr int kControlLineSize = 1039;
inline constexpr int kControlLineSizeSpin = 1040;
inline constexpr int kControlFillLabel = 1069;
inline constexpr int kControlFillMode = 1041;
inline constexpr int kControlCurveRadiusLabel = 1070;
inline constexpr int kControlCurveRadius = 1044;
inline constexpr int kControlCurveRadiusSpin = 1045;
inline constexpr int kControlTransparentSelection = 1067;

// Colours: swatch of colour index k is kControlSwatchFirst + k
inline constexpr int kControlPrimaryIndicator = 1002;
inline constexpr int kControlSecondaryIndicator = 1003;
inline constexpr int kControlSwatchFirst = 1004;
inline constexpr int kControlSwatchLast = 1019;

// Sprite picker: slot k has frame kPickerThumbnailFirst + k and label kPickerLabelFirst + k
inline constexpr int kPickerThumbnailFirst = 1043;
inline constexpr int kPickerThumbnailLast = 1050;
inline constexpr int kPickerLabelFirst = 1051;
inline constexpr int kPickerLabelLast = 1058;
inline constexpr int kPickerPageBox = 1059;
inline constexpr int kPickerPageSpin = 1060;

}  // namespace vornik
