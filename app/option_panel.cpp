#include "app/option_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "app/control_ids.h"
#include "app/dialog_int.h"
#include "app/dialog_units.h"
#include "app/spin_control.h"
#include "app/tool_table.h"

namespace vornik {

namespace {

struct OptionControl {
    int id;
    ToolOption group;  // the tools that show the group show the control
};

constexpr std::array<OptionControl, 9> kOptionControls{{
    {kControlLineSizeLabel, kOptionLineSize},
    {kControlLineSize, kOptionLineSize},
    {kControlLineSizeSpin, kOptionLineSize},
    {kControlFillLabel, kOptionFill},
    {kControlFillMode, kOptionFill},
    {kControlCurveRadiusLabel, kOptionCurveRadius},
    {kControlCurveRadius, kOptionCurveRadius},
    {kControlCurveRadiusSpin, kOptionCurveRadius},
    {kControlTransparentSelection, kOptionTransparentSelection},
}};

// The closed drop-down list is as tall as one line of the dialog font makes it.
constexpr int kClosedListHeight = 21;

QLabel* make_label(QWidget* parent, const QString& text, QRect place) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(place);
    return label;
}

QLineEdit* make_edit(QWidget* parent, QRect place) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(place);
    return edit;
}

SpinControl* make_spin(QWidget* parent, QLineEdit* buddy, int high, QRect place) {
    auto* spin = new SpinControl(Qt::Vertical, parent);
    spin->setGeometry(place);
    spin->set_buddy(buddy);
    spin->set_range(0, high);
    spin->set_wrap(true);
    return spin;
}

}  // namespace

OptionPanel::OptionPanel(QWidget* parent, EditorState& state) : QObject(parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    frame->setGeometry(dialog_rect(289, 183, 77, 47));

    // Created in the window's tab order.
    line_size_edit_ = make_edit(parent, dialog_rect(334, 186, 16, 12));
    auto* line_size_spin = make_spin(parent, line_size_edit_, 32, dialog_rect(350, 186, 11, 12));
    auto* fill_label = make_label(parent, QStringLiteral("Fill:"), dialog_rect(291, 216, 11, 8));
    auto* fill_list = new QComboBox(parent);
    fill_list->addItems({QStringLiteral("Opaque"), QStringLiteral("Transparent"), QStringLiteral("Background")});
    const QRect list_place = dialog_rect(306, 214, 56, 54);
    fill_list->setGeometry(list_place.x(), list_place.y(), list_place.width(), kClosedListHeight);
    fill_list->setMaxVisibleItems(3);
    auto* line_size_label = make_label(parent, QStringLiteral("Line size:"), dialog_rect(291, 188, 30, 8));
    auto* transparent_box = new QCheckBox(QStringLiteral("Transparent\nSelection"), parent);
    transparent_box->setGeometry(dialog_rect(293, 187, 54, 16));
    curve_radius_edit_ = make_edit(parent, dialog_rect(333, 200, 17, 12));
    auto* curve_radius_spin = make_spin(parent, curve_radius_edit_, 64, dialog_rect(350, 200, 11, 12));
    auto* curve_radius_label = make_label(parent, QStringLiteral("Curve radius:"), dialog_rect(291, 202, 42, 8));

    controls_ = {line_size_label, line_size_edit_,    line_size_spin,    fill_label,     fill_list,
                 curve_radius_label, curve_radius_edit_, curve_radius_spin, transparent_box};
    for (QWidget* control : controls_) control->hide();

    fill_list->setCurrentIndex(static_cast<int>(FillMode::Opaque));
    line_size_edit_->setText(QString::number(1));
    curve_radius_edit_->setText(QString::number(5));

    connect(fill_list, &QComboBox::currentIndexChanged, this,
            [&state](int index) { state.fill_mode = static_cast<FillMode>(index); });
    connect(transparent_box, &QCheckBox::clicked, this, &OptionPanel::transparent_selection_clicked);
}

void OptionPanel::show_for_tool(Tool tool) {
    const unsigned shown = tool_entry(tool).options;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        controls_[i]->setVisible((shown & kOptionControls[i].group) != 0);
    }
}

int OptionPanel::line_size() const { return read_dialog_int(line_size_edit_->text()); }

int OptionPanel::curve_radius() const { return read_dialog_int(curve_radius_edit_->text()); }

QWidget* OptionPanel::control(int id) const {
    for (std::size_t i = 0; i < kOptionControls.size(); ++i) {
        if (kOptionControls[i].id == id) return controls_[i];
    }
    return nullptr;
}

}  // namespace vornik
