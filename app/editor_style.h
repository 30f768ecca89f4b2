#pragma once
// The platform's own style with one picture left out: the menu bar's overflow arrow. Qt reads
// its own picture for it by file name, which makes it load and ask every image plugin at
// start-up; the editor's three menus always fit its fixed width, so the arrow never shows.

#include <QProxyStyle>

namespace vornik {

class CEditorStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};

}  // namespace vornik
