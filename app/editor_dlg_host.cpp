// The main window as the core's host: message boxes, menu item states, the option panel,
// the mouse capture and the colour indicators.

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "app/application_name.h"
#include "app/accessible_name.h"
#include "app/color_swatch.h"
#include "app/editor_dlg.h"
#include "app/option_panel.h"
#include "app/sprite_picker_dlg.h"

namespace vornik {

std::optional<std::string> CEditorDlg::choose_rom_path() {
    // The desktop's own dialog where there is one. Its filters may tell letter case apart, so
    // the patterns take either case of each letter; the dialog shows the filters' names only.
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters({QStringLiteral("SNES ROM files (*.[sS][mM][cC] *.[sS][fF][cC])"),
                           QStringLiteral("All files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

SaveAnswer CEditorDlg::ask_save_changes() {
    QMessageBox box(
        QMessageBox::Question, application_name(),
        QStringLiteral("Some sprites have unsaved changes. Save them to the ROM before continuing?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Save);
    // Platform themes rename these ("Close without Saving"); the question names its answers.
    box.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancel"));
    switch (box.exec()) {
        case QMessageBox::Save: return SaveAnswer::save;
        case QMessageBox::Discard: return SaveAnswer::discard;
        default: return SaveAnswer::cancel;
    }
}

void CEditorDlg::show_message(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, application_name(), QString::fromStdString(text), QMessageBox::Ok,
                    this);
    box.exec();
}

bool CEditorDlg::ask_yes_no(const std::string& text) {
    QMessageBox box(QMessageBox::Question, application_name(), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, this);
    return box.exec() == QMessageBox::Yes;
}

void CEditorDlg::tell(const std::string& text) {
    QMessageBox box(QMessageBox::Information, application_name(), QString::fromStdString(text), QMessageBox::Ok,
                    this);
    box.exec();
}

void CEditorDlg::enable_command(int id, bool enabled) {
    if (QAction* item = menu_item(id)) item->setEnabled(enabled);
}

bool CEditorDlg::is_command_enabled(int id) const {
    const QAction* item = menu_item(id);
    return item != nullptr && item->isEnabled();
}

void CEditorDlg::show_tool_options(Tool tool) { option_panel_->show_for_tool(tool); }

// Qt itself keeps the mouse for the widget a button went down on until the buttons are up,
// inside the window or out of it, so a drag needs no capture of its own.
void CEditorDlg::capture_mouse() {}

void CEditorDlg::release_mouse() {}

void CEditorDlg::hide_picker() {
    if (picker_ != nullptr && picker_->isVisible()) picker_->hide();
}

int CEditorDlg::line_size() const { return option_panel_->line_size(); }

int CEditorDlg::curve_radius() const { return option_panel_->curve_radius(); }

void CEditorDlg::set_indicator_color(int which, std::uint32_t rgb) {
    CColorSwatch* indicator = which == 0 ? primary_indicator_ : which == 1 ? secondary_indicator_ : nullptr;
    if (indicator == nullptr) return;
    indicator->set_color(25, 25, static_cast<int>(rgb & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                         static_cast<int>(rgb >> 16 & 0xFF), 0);
    const QString role = which == 0 ? QStringLiteral("Left button") : QStringLiteral("Right button and background");
    const int index = which == 0 ? state_.primary_color : state_.secondary_color;
    set_name(*indicator, QStringLiteral("%1: colour %2, %3").arg(role).arg(index).arg(colour_name(rgb)));
}

}  // namespace vornik
