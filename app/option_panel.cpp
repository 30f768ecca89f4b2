/*
 * Keeps the tools' option controls in an array that runs parallel to a constant table of ids and
 * option groups. The constructor places the controls, and show_for_tool() tests the group of each
 * table row against the tool's option bits to show or hide the widget in the same slot. The fill
 * list's slot stays null until the list is needed, so code that walks the array has to allow for
 * null. The two numbers are read from their boxes on demand, while the fill mode is pushed into
 * the shared EditorState by a signal.
 */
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

// The constructor fills controls_ slot by slot in this order, so a row moved here has to move
// there too.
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

constexpr std::size_t kFillListSlot = 4;
// Stops the build if the rows shift, since fill_list() would then store the list in another
// control's slot.
static_assert(kOptionControls[kFillListSlot].id == kControlFillMode);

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

OptionPanel::OptionPanel(QWidget* parent, EditorState& state) : QObject(parent), area_(parent), state_(state) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    frame->setGeometry(dialog_rect(289, 183, 77, 47));

    // Created in the window's tab order.
    line_size_edit_ = make_edit(parent, dialog_rect(334, 186, 16, 12));
    auto* line_size_spin = make_spin(parent, line_size_edit_, 32, dialog_rect(350, 186, 11, 12));
    auto* fill_label = make_label(parent, QStringLiteral("Fill:"), dialog_rect(291, 216, 11, 8));
    auto* line_size_label = make_label(parent, QStringLiteral("Line size:"), dialog_rect(291, 188, 30, 8));
    auto* transparent_box = new QCheckBox(QStringLiteral("Transparent\nSelection"), parent);
    // Shares its place with the line size row: it spans 293 to 347 across and 187 to 203 down,
    // over the label at 291, 188 and the box at 334, 186. A tool with both options would show them
    // on top of each other.
    transparent_box->setGeometry(dialog_rect(293, 187, 54, 16));
    curve_radius_edit_ = make_edit(parent, dialog_rect(333, 200, 17, 12));
    auto* curve_radius_spin = make_spin(parent, curve_radius_edit_, 64, dialog_rect(350, 200, 11, 12));
    auto* curve_radius_label = make_label(parent, QStringLiteral("Curve radius:"), dialog_rect(291, 202, 42, 8));

    controls_ = {line_size_label, line_size_edit_,    line_size_spin,    fill_label,     nullptr,
                 curve_radius_label, curve_radius_edit_, curve_radius_spin, transparent_box};
    // Hidden explicitly, because Qt shows a child along with its parent unless the child was
    // hidden by a call.
    for (QWidget* control : controls_) {
        if (control != nullptr) control->hide();
    }

    line_size_edit_->setText(QString::number(1));
    curve_radius_edit_->setText(QString::number(5));

    connect(transparent_box, &QCheckBox::clicked, this, &OptionPanel::transparent_selection_clicked);
}

QWidget* OptionPanel::fill_list() {
    // A reference to the slot, so the assignment at the end fills controls_ and later calls return
    // the same list.
    QWidget*& made = controls_[kFillListSlot];
    if (made != nullptr) return made;
    auto* list = new QComboBox(area_);
    list->addItems({QStringLiteral("Opaque"), QStringLiteral("Transparent"), QStringLiteral("Background")});
    const QRect list_place = dialog_rect(306, 214, 56, 54);
    // The height of 54 in the rectangle above is not used; the closed list gets its own in pixels.
    list->setGeometry(list_place.x(), list_place.y(), list_place.width(), kClosedListHeight);
    list->setMaxVisibleItems(3);
    list->setCurrentIndex(static_cast<int>(FillMode::Opaque));
    list->hide();
    // Made after the window set up its controls: like each of them that takes input, it keeps
    // the mouse to itself, and it goes where it was made in the tab order.
    list->setAttribute(Qt::WA_NoMousePropagation);
    QWidget::setTabOrder(line_size_edit_, list);
    // Connected after the starting index is set, so making the list does not write fill_mode. The
    // row number is cast straight to FillMode, so the items must stand in the order of its values.
    connect(list, &QComboBox::currentIndexChanged, this,
            [this](int index) { state_.fill_mode = static_cast<FillMode>(index); });
    made = list;
    return made;
}

void OptionPanel::show_for_tool(Tool tool) {
    const unsigned shown = tool_entry(tool).options;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const bool show = (shown & kOptionControls[i].group) != 0;
        // Only a control about to be shown goes through control(), which may make the fill list.
        // Hiding takes the bare slot, so a tool without the fill option does not create the list.
        QWidget* widget = show ? control(kOptionControls[i].id) : controls_[i];
        if (widget != nullptr) widget->setVisible(show);
    }
}

int OptionPanel::line_size() const { return read_dialog_int(line_size_edit_->text()); }

int OptionPanel::curve_radius() const { return read_dialog_int(curve_radius_edit_->text()); }

QWidget* OptionPanel::control(int id) {
    // Asked first, since the search below would return the empty slot while the list is not made.
    if (id == kControlFillMode) return fill_list();
    for (std::size_t i = 0; i < kOptionControls.size(); ++i) {
        if (kOptionControls[i].id == id) return controls_[i];
    }
    return nullptr;
}

}  // namespace vornik
