/*
 * Answers one icon request with an empty QIcon and forwards the rest to QProxyStyle.
 */
#include "app/editor_style.h"

namespace vornik {

QIcon CEditorStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton) return {};
    return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace vornik
