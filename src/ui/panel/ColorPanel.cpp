#include "ui/panel/ColorPanel.h"

#include "ui/controls/SSImage.h"
#include "ui/toolkit/EventRouter.h"
#include "ui/toolkit/UiEvent.h"
#include "ui/toolkit/WidgetIds.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QRadioButton>
#include <QVariant>

namespace kb {

namespace {

// By offset from the automatic radio: automatic, black, red, green, blue, yellow,
// magenta, cyan, white.
constexpr std::array<std::uint32_t, ColorPanel::kRadioCount> kRadioColours = {
    0x00000000, 0xFF000000, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000,
    0xFF00FFFF, 0xFFFF00FF, 0xFFFFFF00, 0xFFFFFFFF};

constexpr char kColourProperty[] = "colour";

int channel(std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

// A number field of one channel: 0-255; what cannot be taken (an empty field) turns back into
// the channel of the colour the preview shows.
class ChannelValidator : public QIntValidator {
 public:
  ChannelValidator(QWidget* preview, int shift, QObject* parent)
      : QIntValidator(0, 255, parent), preview_(preview), shift_(shift) {}
  // A number above 255 is refused as it is typed, not left to be completed.
  State validate(QString& input, int& pos) const override {
    const State state = QIntValidator::validate(input, pos);
    bool number = false;
    const int value = input.toInt(&number);
    return state == Intermediate && number && value > top() ? Invalid : state;
  }
  void fixup(QString& input) const override {
    const std::uint32_t shown = preview_ ? preview_->property(kColourProperty).toUInt() : 0;
    input = QString::number(channel(shown, shift_));
  }

 private:
  QPointer<QWidget> preview_;
  int shift_;
};

}  // namespace

std::optional<std::uint32_t> ColorPanel::radioColour(int radioId) {
  const int offset = radioId - kAutoRadioId;
  if (offset < 0 || offset >= kRadioCount) return std::nullopt;
  return kRadioColours[static_cast<std::size_t>(offset)];
}

std::uint32_t ColorPanel::pixelColour(std::uint32_t pixel) {
  return (pixel & 0xFF00FF00u) | ((pixel & 0xFFu) << 16) | ((pixel >> 16) & 0xFFu);
}

ColorPanel::~ColorPanel() {
  if (pad_) pad_->setPickCallback(nullptr);
  for (const QMetaObject::Connection& c : editConnections_) QObject::disconnect(c);
}

void ColorPanel::init(QWidget* container, EventRouter& router) {
  subscriptions_.setRouter(router);
  pad_ =
      findByName<SSImage>(container, QStringLiteral("color_panel_pad"), QStringLiteral("stimage"));
  preview_ =
      findWidgetByName(container, QStringLiteral("color_panel_preview"), QStringLiteral("window"));
  red_ = findByName<QLineEdit>(container, QStringLiteral("color_panel_r"), QStringLiteral("edit"));
  green_ =
      findByName<QLineEdit>(container, QStringLiteral("color_panel_g"), QStringLiteral("edit"));
  blue_ = findByName<QLineEdit>(container, QStringLiteral("color_panel_b"), QStringLiteral("edit"));
  autoRadio_ = findByName<QRadioButton>(container, QStringLiteral("radio_color_panel_auto"),
                                        QStringLiteral("radio"));
  if (pad_) {
    pad_->setPickCallback(
        std::make_unique<SSImage::FuncProxy<ColorPanel>>(this, &ColorPanel::onPixelPicked));
  }
  radios_[0] = autoRadio_;
  for (int i = 0; i < kRadioCount - 1; ++i) {
    radios_[static_cast<std::size_t>(i + 1)] = findByName<QRadioButton>(
        container, QStringLiteral("radio_color_panel_defcol%1").arg(i), QStringLiteral("radio"));
  }
  for (const QPointer<QRadioButton>& radio : radios_)
    subscriptions_.subscribe(radio, kEvtStateChanged,
                             [this](UiEvent& e) { onRadioStateChanged(e); });
  bindChannelEdit(red_, 0);
  bindChannelEdit(green_, 8);
  bindChannelEdit(blue_, 16);
}

void ColorPanel::bindChannelEdit(QLineEdit* edit, int shift) {
  if (!edit) return;
  edit->setReadOnly(false);
  edit->setValidator(new ChannelValidator(preview_, shift, edit));
  // Emitted on Enter and on the loss of the focus, once the text is a number of 0-255.
  editConnections_.push_back(
      QObject::connect(edit, &QLineEdit::editingFinished, [this] { takeTypedColour(); }));
}

void ColorPanel::takeTypedColour() {
  bool typed = false;
  std::uint32_t colour = 0xFF000000u;
  for (auto [edit, shift] : {std::pair{red_, 0}, std::pair{green_, 8}, std::pair{blue_, 16}}) {
    if (!edit) return;
    // Only the user's typing marks a field modified; texts set by the panel do not.
    typed = typed || edit->isModified();
    edit->setModified(false);
    colour |= static_cast<std::uint32_t>(edit->text().toInt() & 0xFF) << shift;
  }
  if (typed && colour != shownColour()) choose(colour);
}

QRadioButton* ColorPanel::autoRadio() const { return autoRadio_; }

std::uint32_t ColorPanel::shownColour() const {
  return preview_ ? preview_->property(kColourProperty).toUInt() : 0;
}

void ColorPanel::onRadioStateChanged(UiEvent& event) {
  // Only a radio that became checked chooses its colour.
  if (!(event.value & kStateChecked) || (event.oldValue & kStateChecked)) return;
  const std::optional<std::uint32_t> colour = radioColour(event.senderId);
  if (!colour) return;
  choose(*colour);
  event.handled = true;
}

void ColorPanel::onPixelPicked(std::uintptr_t, int, int, std::uint32_t* pixel) {
  choose(pixelColour(pixel ? *pixel : 0));
}

void ColorPanel::choose(std::uint32_t colour) {
  show(colour);
  if (listener_) listener_->colourChosen(colour);
}

void ColorPanel::show(std::uint32_t colour) {
  if (preview_) {
    preview_->setProperty(kColourProperty, colour);
    // The widget's own rule wins over the style sheet's preview background.
    preview_->setStyleSheet(QStringLiteral("background-color: rgba(%1, %2, %3, %4);")
                                .arg(channel(colour, 0))
                                .arg(channel(colour, 8))
                                .arg(channel(colour, 16))
                                .arg(channel(colour, 24)));
  }
  if (red_) red_->setText(QString::number(channel(colour, 0)));
  if (green_) green_->setText(QString::number(channel(colour, 8)));
  if (blue_) blue_->setText(QString::number(channel(colour, 16)));
  checkSwatchOf(colour);
}

void ColorPanel::checkSwatchOf(std::uint32_t colour) {
  for (std::size_t i = 0; i < radios_.size(); ++i) {
    QRadioButton* radio = radios_[i];
    if (!radio) continue;
    const bool same = kRadioColours[i] == colour;
    if (radio->isChecked() == same) continue;
    // An exclusive radio refuses to be unchecked by itself: the ring leaves every swatch.
    const bool exclusive = radio->autoExclusive();
    radio->setAutoExclusive(false);
    radio->setChecked(same);
    radio->setAutoExclusive(exclusive);
  }
}

}  // namespace kb
