#include "app/editor_dlg.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>

#include "app/color_swatch.h"
#include "app/control_ids.h"
#include "app/dialog_font.h"
#include "app/dialog_units.h"
#include "app/digits_validator.h"
#include "app/main_menu.h"
#include "app/option_panel.h"
#include "app/picture_file.h"
#include "app/picture_icon.h"
#include "app/resource_ids.h"
#include "app/resource_path.h"
#include "app/group_window.h"
#include "app/sprite_picker_dlg.h"
#include "app/tool_palette.h"
#include "app/tool_table.h"
#include "app/window_frame.h"
#include "canvas/drawing_color.h"
#include "model/command_ids.h"
#include "model/selection.h"
#include "model/tool_selection.h"

namespace vornik {

namespace {

// The client area below the menu bar, in pixels.
constexpr int kClientWidth = dialog_x(369);
constexpr int kClientHeight = dialog_y(231);

struct IconButton {
    int id;
    int icon;
};

// The icons of the buttons outside the tool palette, which gives its own.
constexpr IconButton kButtonIcons[] = {
    {kControlNextSprite, kIconNextSprite},
    {kControlPrevSprite, kIconPrevSprite},
    {kControlPickerButton, kIconPickerButton},
};

QPushButton* make_button(QWidget* parent, const QString& text, const QRect& place) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(place);
    return button;
}

QLabel* make_label(QWidget* parent, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

CColorSwatch* make_swatch(QWidget* parent, const QRect& place) {
    auto* swatch = new CColorSwatch(parent);
    swatch->setGeometry(place);
    return swatch;
}

}  // namespace

CEditorDlg::CEditorDlg(SpriteDocument& document, EditorState& state)
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      document_(document),
      bank_(document.bank()),
      state_(state),
      canvas_(state, document, *this) {
    setWindowTitle(QStringLiteral("Vornik"));
    setFont(dialog_font());
    // The icon in its 32-pixel size and the larger one that task bars and docks ask for; read
    // when the window system first asks for them.
    setWindowIcon(picture_icon({icon_path(kIconMain), icon_path(kIconMain) + QStringLiteral("_64")}));

    menu_bar_ = new QMenuBar(this);
    MainMenu menu = build_main_menu(*menu_bar_);
    menu_items_ = std::move(menu.items);
    recent_menu_ = menu.recent_files;
    connect(menu.file, &QMenu::aboutToShow, this, [this] { fill_recent_menu(); });
    const int menu_height = menu_bar_->sizeHint().height();
    menu_bar_->setGeometry(0, 0, kClientWidth, menu_height);

    client_ = new QWidget(this);
    client_->setGeometry(0, menu_height, kClientWidth, kClientHeight);
    client_->setMouseTracking(true);
    client_->installEventFilter(this);
    // Below the client area, which keeps its size and layout.
    create_status_line();
    const int place_height = place_line_->sizeHint().height();
    place_line_->setGeometry(0, menu_height + kClientHeight, kClientWidth, place_height);
    const int status_height = status_line_->sizeHint().height();
    status_line_->setGeometry(0, menu_height + kClientHeight + place_height, kClientWidth, status_height);
    setFixedSize(kClientWidth, menu_height + kClientHeight + place_height + status_height);
    setAcceptDrops(true);
    // The window manager answers while the controls are made.
    ask_for_frame(*this);

    create_canvas_panel();
    create_controls();
    primary_indicator_->set_color(25, 25, 64, 64, 64, 0);
    secondary_indicator_->set_color(25, 25, 64, 64, 64, 0);
    give_icons();

    connect_controls();
    control(kControlToolPencil)->setFocus();
    main_window_ready_ = true;
}

CEditorDlg::~CEditorDlg() = default;

void CEditorDlg::create_controls() {
    // In the window's tab order; later controls lie above earlier ones where they overlap.
    QWidget* area = client_;
    controls_[kControlPrevSprite] = make_button(area, QString(), dialog_rect(289, 0, 11, 49));
    preview_ = new QWidget(area);
    // Wide enough for the whole 64 x 80 preview; 42 units alone would cut off its last column.
    preview_->setGeometry(dialog_x(300), dialog_y(0), kPreviewWidth, kPreviewHeight);
    preview_->setAttribute(Qt::WA_OpaquePaintEvent);
    preview_->installEventFilter(this);
    controls_[kControlPreview] = preview_;
    controls_[kControlNextSprite] = make_button(area, QString(), dialog_rect(343, 0, 11, 49));
    make_label(area, QStringLiteral("Sprite:"), dialog_rect(289, 52, 21, 8));
    sprite_number_ = new QLineEdit(area);
    sprite_number_->setGeometry(dialog_rect(312, 50, 31, 12));
    sprite_number_->setValidator(new DigitsValidator(sprite_number_));
    controls_[kControlSpriteNumber] = sprite_number_;
    controls_[kControlPickerButton] = make_button(area, QString(), dialog_rect(343, 50, 11, 12));

    tool_palette_ = new ToolPalette(area);
    for (const ToolEntry& entry : kToolTable) controls_[entry.control] = tool_palette_->button(entry.tool);
    controls_[kControlFlipHorizontal] = tool_palette_->flip_horizontal_button();
    controls_[kControlFlipVertical] = tool_palette_->flip_vertical_button();

    option_panel_ = new OptionPanel(area, state_);

    for (int k = 0; k < 8; ++k) {
        swatches_[static_cast<std::size_t>(k)] = make_swatch(area, dialog_rect(1 + 26 * k, 206, 24, 10));
    }
    secondary_indicator_ = make_swatch(area, dialog_rect(220, 212, 15, 13));
    for (int k = 0; k < 8; ++k) {
        swatches_[static_cast<std::size_t>(8 + k)] = make_swatch(area, dialog_rect(1 + 26 * k, 217, 24, 10));
    }
    controls_[kControlSaveSprite] =
        make_button(area, QStringLiteral("Save Sprite"), dialog_rect(289, 67, 65, 12));
    controls_[kControlSaveAll] = make_button(area, QStringLiteral("Save All"), dialog_rect(289, 80, 65, 12));
    primary_indicator_ = make_swatch(area, dialog_rect(212, 206, 15, 13));

    // The option panel made its controls in one go; put them back into the window's order.
    // The fill list, which the panel makes later, goes between the line size box and the
    // save buttons.
    QWidget* line_size = option_panel_->control(kControlLineSize);
    QWidget* check_box = option_panel_->control(kControlTransparentSelection);
    setTabOrder(line_size, controls_[kControlSaveSprite]);
    setTabOrder(controls_[kControlSaveSprite], controls_[kControlSaveAll]);
    setTabOrder(controls_[kControlSaveAll], check_box);

    // No button is the window's default: Enter presses the push button that has the focus
    // and otherwise ends the window (keyPressEvent).
    for (QPushButton* button : client_->findChildren<QPushButton*>()) button->setAutoDefault(false);

    // Labels, frames, the preview and the indicators hand the mouse on to the canvas
    // handling below them; a control that takes input keeps every press to itself.
    for (QWidget* child : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The pointer over a control is no longer over the canvas.
        if (child != canvas_panel_) child->installEventFilter(this);
        const bool passes_mouse_on = qobject_cast<QLabel*>(child) != nullptr ||
                                     qobject_cast<QGroupBox*>(child) != nullptr ||
                                     child->metaObject() == &QFrame::staticMetaObject || child == preview_;
        if (!passes_mouse_on) child->setAttribute(Qt::WA_NoMousePropagation);
    }
    primary_indicator_->setAttribute(Qt::WA_TransparentForMouseEvents);
    secondary_indicator_->setAttribute(Qt::WA_TransparentForMouseEvents);
    controls_[kControlPrimaryIndicator] = primary_indicator_;
    controls_[kControlSecondaryIndicator] = secondary_indicator_;
    for (int k = 0; k < 16; ++k) controls_[kControlSwatchFirst + k] = swatches_[static_cast<std::size_t>(k)];

    for (int id : {kControlPrevSprite, kControlNextSprite, kControlSpriteNumber, kControlPickerButton,
                   kControlFlipHorizontal, kControlFlipVertical, kControlSaveSprite, kControlSaveAll}) {
        controls_[id]->setEnabled(false);
    }
    name_controls();
}

// What the controls without a text of their own are called in tooltips and by screen readers;
// the swatches, the indicators and the preview add what they show as it changes.
void CEditorDlg::name_controls() {
    const std::pair<int, const char*> names[] = {
        {kControlPrevSprite, "Previous sprite"},
        {kControlNextSprite, "Next sprite"},
        {kControlSpriteNumber, "Sprite number"},
        {kControlPickerButton, "Choose a sprite from pictures"},
        {kControlPreview, "Preview"},
        {kControlPrimaryIndicator, "Left button colour"},
        {kControlSecondaryIndicator, "Right button and background colour"},
    };
    for (const auto& [id, name] : names) {
        controls_.at(id)->setAccessibleName(QString::fromLatin1(name));
        if (id != kControlSpriteNumber) controls_.at(id)->setToolTip(QString::fromLatin1(name));
    }
}

void CEditorDlg::give_icons() {
    for (const IconButton& entry : kButtonIcons) {
        auto* button = static_cast<QPushButton*>(controls_.at(entry.id));
        const QString path = icon_path(entry.icon);
        button->setIcon(scaled_picture_icon(path));
        button->setIconSize(read_picture(path).size());
    }
}

void CEditorDlg::connect_controls() {
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { update_paste_item(); });
    for (const auto& [id, action] : menu_items_) {
        connect(action, &QAction::triggered, this, [this, id = id] { run_command(id); });
    }
    for (int id : {kControlPrevSprite, kControlNextSprite, kControlPickerButton, kControlSaveSprite,
                   kControlSaveAll, kControlFlipHorizontal, kControlFlipVertical}) {
        connect(static_cast<QPushButton*>(controls_.at(id)), &QPushButton::clicked, this,
                [this, id] { run_command(id); });
    }
    connect(tool_palette_, &ToolPalette::tool_clicked, this,
            [this](Tool tool) { select_tool(state_, bank_, *this, tool); });
    connect(sprite_number_, &QLineEdit::textChanged, this, [this] { sprite_number_changed(); });
    connect(option_panel_, &OptionPanel::transparent_selection_clicked, this,
            [this](bool ticked) { set_transparent_selection(state_, bank_, *this, ticked); });
    for (int k = 0; k < 16; ++k) {
        CColorSwatch* swatch = swatches_[static_cast<std::size_t>(k)];
        connect(swatch, &CColorSwatch::clicked, this, [this, k] { set_drawing_color(k, 0); });
        connect(swatch, &CColorSwatch::right_released, this,
                [this, k, swatch] { swatch_right_released(state_, *this, k, swatch->shown_rgb()); });
    }
}

QWidget* CEditorDlg::control(int id) const {
    if (auto found = controls_.find(id); found != controls_.end()) return found->second;
    return option_panel_->control(id);
}

QAction* CEditorDlg::menu_item(int id) const {
    auto found = menu_items_.find(id);
    return found == menu_items_.end() ? nullptr : found->second;
}

bool CEditorDlg::is_editor_window(const QWidget* window) const {
    return window != nullptr && (window == this || window == picker_ || window == group_window_);
}

bool CEditorDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_) return handle_client_mouse(event);
    if (event->type() == QEvent::Enter && watched->parent() == client_) show_pointer(std::nullopt);
    if (watched == canvas_panel_ && event->type() == QEvent::Paint) {
        paint_canvas(*static_cast<QPaintEvent*>(event));
        return true;
    }
    if (watched == preview_ && event->type() == QEvent::Paint) {
        paint_preview(*static_cast<QPaintEvent*>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CEditorDlg::accept() {
    if (document_.may_drop_unsaved(*this)) QDialog::accept();
}

void CEditorDlg::reject() {
    if (document_.may_drop_unsaved(*this)) QDialog::reject();
}

void CEditorDlg::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    if (main_window_ready_) hide_picker();
}

}  // namespace vornik
