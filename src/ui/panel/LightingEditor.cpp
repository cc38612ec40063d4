/*
 * Drives the lighting page of the panel. bind() finds the controls once, by name or by radio id;
 * the hooks push the shared values (modes, settings, colour set, key colours, selection) into
 * them; and the control callbacks turn user actions into edits of the selected settings record,
 * the key selection or the colour set, which are then published. Most changes end in showLighting,
 * which recolours the picture from the current mode, its settings and the key colour table. Edits
 * made after choosing another mode wait in heldEdits_ until showSettings brings that mode's
 * settings, and are then applied and published in order. The picture takes picks only while the
 * mode uses per-key colours and edits are accepted.
 */
#include "ui/panel/LightingEditor.h"

#include "ui/controls/CoordButtonImage.h"
#include "ui/panel/ColorPanel.h"
#include "ui/panel/KeyLighting.h"
#include "ui/panel/NameList.h"
#include "ui/panel/ShowContents.h"
#include "ui/toolkit/DiagnosticsLog.h"
#include "ui/toolkit/WidgetIds.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSlider>

#include <cstring>
#include <mutex>

namespace kb {

namespace {

// Direction code of each radio of the group (left, right, top, bottom), and back.
constexpr std::array<unsigned, 4> kCodeOfGroupEntry = {DirectionLeft, DirectionRight, DirectionTop,
                                                       DirectionBottom};
// The radio entry that shows each direction code, indexed by the code's two low bits
// (checkDirection masks with 3).
constexpr std::array<std::size_t, 4> kGroupEntryOfCode = {1, 0, 2, 3};

// Tolerates null, so a control that bind() did not find is simply left alone.
void setShown(QWidget* widget, bool shown) {
  if (widget) widget->setVisible(shown);
}

// A colour as shown on the lighting picture: its fourth byte replaced (the colour tints the
// key's picture).
std::uint32_t shownKeyColour(std::uint32_t colour) {
  // Keeps the low three bytes and puts kShownKeyAlpha on top: 0xFF123456 becomes 0x70123456.
  return (colour & 0x00FFFFFFu) | (LightingEditor::kShownKeyAlpha << 24);
}

}  // namespace

LightingEditor::LightingEditor(SharedKeys& keys, KeyColoursValue& keyColours,
                               CustomIndexValue& customIndex)
    : keys_(keys), keyColours_(keyColours), customIndex_(customIndex) {}

bool LightingEditor::bind(QWidget* root) {
  const QString combo = QStringLiteral("combobox");
  const QString slider = QStringLiteral("sliderbar");
  const QString window = QStringLiteral("window");
  // The controls are all on the lighting page: bound together, once, where the mode list is.
  if (modeList_) return false;
  bindByName(modeList_, root, QStringLiteral("cmb_mainled_light_mode_normal"), combo);
  // Without the mode list the page is not below this root; nothing counts as bound, and a later
  // call may try again.
  if (!modeList_) return false;
  bindByName(customIndexList_, root, QStringLiteral("cmb_custom_index"), combo);
  bindByName(speed_, root, QStringLiteral("bar_mainled_speed"), slider);
  bindByName(speedParent_, root, QStringLiteral("bar_mainled_speed_parent"), window);
  bindByName(foreBrightness_, root, QStringLiteral("bar_mainled_fgbrightness"), slider);
  bindByName(backBrightness_, root, QStringLiteral("bar_mainled_bgbrightness"), slider);
  bindByName(foreBrightnessParent_, root, QStringLiteral("bar_mainled_fgbrightness_parent"),
             window);
  bindByName(backBrightnessParent_, root, QStringLiteral("bar_mainled_bgbrightness_parent"),
             window);
  for (std::size_t i = 0; i < kDirectionRadioIds.size(); ++i) {
    if (directionGroup_[i]) continue;
    directionGroup_[i] =
        findById<QRadioButton>(root, kDirectionRadioIds[i], QStringLiteral("radio"));
    // Starts unchecked, so no direction shows as chosen until a settings record reaches
    // checkDirection.
    if (directionGroup_[i]) directionGroup_[i]->setChecked(false);
  }
  bindByName(foregroundContainer_, root, QStringLiteral("win_color_panel_foreground"), window);
  bindByName(backgroundContainer_, root, QStringLiteral("win_color_panel_background"), window);
  bindByName(picture_, root, QStringLiteral("cbimg_led_effect"), QStringLiteral("cbimg"));
  bindByName(directionParent_, root, QStringLiteral("wnd_dir_parent"), window);
  bindByName(straightDirections_, root, QStringLiteral("rdo_dir_vecthorz_parent"), window);
  bindByName(rotatingDirections_, root, QStringLiteral("rdo_dir_clock_parent"), window);
  if (!noDirectionNote_) {
    bindByName(noDirectionNote_, root, QStringLiteral("direction_none_note"),
               QStringLiteral("text"));
    setShown(noDirectionNote_, false);  // until a mode without directions is shown
  }
  // Same order as directionGroup_; showDirections relies on entries 0 and 1 being horizontal and 2
  // and 3 vertical.
  const char* directionNames[] = {"radio_mainled_dir_left", "radio_mainled_dir_right",
                                  "radio_mainled_dir_top", "radio_mainled_dir_bottom"};
  for (std::size_t i = 0; i < directionWindows_.size(); ++i)
    bindByName(directionWindows_[i], root, QString::fromLatin1(directionNames[i]), window);
  return true;
}

void LightingEditor::showCurrent() {
  // Each showContents call replays a value as a first delivery with old count 0, so showModes
  // refills the mode list whenever it holds modes.
  showContents(keys_.modeAttr, [this](auto... delivery) { showModes(delivery...); });
  {
    // The selected settings are read under the selection's own lock, as showContents does for the
    // other values.
    std::lock_guard lock(keys_.selectingKeys.mutex());
    // With no selected settings record, the sliders, directions and colour panels keep what they
    // show.
    if (keys_.selectingKeys.count() > 0) showRegister(keys_.selectingKeys.selected());
  }
  showContents(customIndex_, [this](auto... delivery) { showCustomIndex(delivery...); });
  // The table holds zeros until the keyboard's colours came, and those are not shown.
  if (keyColoursArrived_)
    showContents(keyColours_, [this](auto... delivery) { showKeyColours(delivery...); });
}

QComboBox* LightingEditor::modeList() const { return modeList_; }
QComboBox* LightingEditor::customIndexList() const { return customIndexList_; }
CoordButtonImage* LightingEditor::picture() const { return picture_; }

// A value outside the enum falls out of the switch to nullptr.
QSlider* LightingEditor::slider(Slider which) const {
  switch (which) {
    case Slider::Speed:
      return speed_;
    case Slider::ForeBrightness:
      return foreBrightness_;
    case Slider::BackBrightness:
      return backBrightness_;
  }
  return nullptr;
}

QRadioButton* LightingEditor::directionRadio(std::size_t entry) const {
  // An entry out of range gives nullptr, the same as an unbound one.
  return entry < directionGroup_.size() ? directionGroup_[entry].data() : nullptr;
}

// ---------------------------------------------------------------- hooks

void LightingEditor::showModes(int, const _mode_attr_t* items, int count, int oldCount, int index,
                               int, int tag) {
  // The list is rebuilt only when the number of modes changes; refillNameList leaves no entry
  // current, so the index is set straight after.
  if (modeList_ && count != oldCount) {
    refillNameList(*modeList_, items, count);
    modeList_->setCurrentIndex(index);
  }
  if (count <= 0) return;
  // The panel's own choice comes back with tag 1 and leaves the list as the user left it.
  if (modeList_ && tag == 0) modeList_->setCurrentIndex(index);
  // An index outside the list (for example -1, or count) leaves the mode controls as they were.
  if (index < 0 || index >= count) return;
  const std::uint16_t flags = items[index].flags;
  // A mode without flags changes no control's visibility; it only turns off per-key picking and
  // redraws.
  if (flags == 0) {
    modeTakesKeyColours_ = false;
    enablePicture();
    showLighting();
    return;
  }
  showModeControls(flags);
  showDirections(flags);
  showLighting();
}

void LightingEditor::showModeControls(std::uint16_t flags) {
  // A per-key mode switches the picture into selection mode and shows the colour-set list, set to
  // the stored colour set when there is one.
  const bool custom = (flags & ModePerKeyColours) != 0;
  modeTakesKeyColours_ = custom;
  if (picture_) picture_->setSelectMode(custom);
  enablePicture();
  if (customIndexList_) {
    customIndexList_->setVisible(custom);
    if (custom && customIndex_.count() > 0)
      customIndexList_->setCurrentIndex(customIndex_.selected());
  }
  // Each container follows its own flag bit, so a mode shows just the settings it uses.
  setShown(foregroundContainer_, flags & ModeForeColour);
  setShown(backgroundContainer_, flags & ModeBackColour);
  setShown(foreBrightnessParent_, flags & ModeForeBrightness);
  setShown(backBrightnessParent_, flags & ModeBackBrightness);
  setShown(speedParent_, flags & ModeSpeed);
  if (foregroundPanel_) setShown(foregroundPanel_->autoRadio(), flags & ModeAutoColour);
}

void LightingEditor::setAcceptsEdits(bool accepts) {
  acceptsEdits_ = accepts;
  enablePicture();
}

void LightingEditor::enablePicture() {
  // Needs both conditions; each setter calls this, so a change of either one is taken into
  // account.
  if (picture_) picture_->setEnabled(modeTakesKeyColours_ && acceptsEdits_);
}

void LightingEditor::showDirections(std::uint16_t flags) {
  constexpr std::uint16_t kAnyDirection =
      ModeHorizontalDirections | ModeVerticalDirections | ModeRotatingDirections;
  // Without any direction flag the direction card is hidden and the note is shown instead.
  const bool any = flags & kAnyDirection;
  setShown(directionParent_, any);
  setShown(noDirectionNote_, !any);
  if (!any) return;
  // Rotating directions win: with that bit set, the straight radios are hidden whatever the
  // horizontal and vertical bits say.
  if (flags & ModeRotatingDirections) {
    setShown(rotatingDirections_, true);
    setShown(straightDirections_, false);
    return;
  }
  setShown(rotatingDirections_, false);
  setShown(straightDirections_, true);
  const bool horizontal = flags & ModeHorizontalDirections;
  const bool vertical = flags & ModeVerticalDirections;
  // directionWindows_ runs left, right, top, bottom, so horizontal modes show the first two and
  // vertical modes the last two; a mode with both bits shows all four.
  setShown(directionWindows_[0], horizontal);
  setShown(directionWindows_[1], horizontal);
  setShown(directionWindows_[2], vertical);
  setShown(directionWindows_[3], vertical);
}

void LightingEditor::showSettings(int, const _reg_mode_t* items, int count, int, int, int, int) {
  // Only the first record is used.
  if (count <= 0) return;
  const _reg_mode_t& settings = items[0];
  // The keyboard's values are shown first; applyHeldEdits then applies any held edits on top and
  // shows the result again.
  showRegister(settings);
  std::int32_t head = 0;
  // memcpy reads the raw bytes without reinterpreting the record as another type.
  std::memcpy(&head, &settings, sizeof head);  // the record's first four bytes, as stored
  qCDebug(kbDiagnostics, "LedMainModeDataChanged:%d", static_cast<int>(head));
  applyHeldEdits();
  showLighting();
}

void LightingEditor::showRegister(const _reg_mode_t& settings) {
  if (speed_) speed_->setValue(settings.speed());
  if (foreBrightness_) foreBrightness_->setValue(settings.foreBrightness);
  if (backBrightness_) backBrightness_->setValue(settings.backBrightness);
  checkDirection(settings.direction());
  showColours(settings);
}

// In a mode of per-key colours the foreground panel shows the colour last given to keys
// instead.
void LightingEditor::showColours(const _reg_mode_t& settings) {
  // ORing it forces the top byte to 0xFF, so a stored 0x00123456 is shown as 0xFF123456.
  constexpr std::uint32_t kOpaque = 0xFF000000u;  // as the panels' chosen colours
  if (foregroundPanel_ && !modeTakesKeyColours_)
    foregroundPanel_->show(settings.autoColour() ? 0 : settings.foreColourValue() | kOpaque);
  if (backgroundPanel_) backgroundPanel_->show(settings.backColourValue() | kOpaque);
}

void LightingEditor::applyHeldEdits() {
  // takeOnAnswer counts this answer; while more answers are awaited it returns nothing and the
  // edits stay held.
  const std::vector<SettingsEditQueue::Edit> edits = heldEdits_.takeOnAnswer();
  // Edits already taken out are dropped when there is no selected settings record to apply them
  // to.
  if (edits.empty() || keys_.selectingKeys.count() == 0) return;
  _reg_mode_t& settings = keys_.selectingKeys.selected();
  // Applied in the order they were made, so the last edit of a field wins.
  for (const SettingsEditQueue::Edit& edit : edits) edit(settings);
  // One publish covers the whole batch.
  keys_.selectingKeys.publishPeers(0, false);
  showRegister(settings);
}

void LightingEditor::checkDirection(unsigned code) {
  // Masking with 3 keeps any code inside the four-entry table; exactly one found radio ends up
  // checked.
  const std::size_t checked = kGroupEntryOfCode[code & 3];
  for (std::size_t i = 0; i < directionGroup_.size(); ++i) {
    if (directionGroup_[i]) directionGroup_[i]->setChecked(i == checked);
  }
}

void LightingEditor::showCustomIndex(int, const int* items, int count, int, int, int, int) {
  // items[0] is the entry of the chosen colour set in the list.
  if (customIndexList_ && count > 0) customIndexList_->setCurrentIndex(items[0]);
}

void LightingEditor::showSelectionColours(int, const std::vector<CoordButtonInfo>* items, int count,
                                          int, int, int, int) {
  if (count <= 0) return;
  // Works on a copy of the whole table and writes it back with one assign.
  const int entries = static_cast<int>(keyColours_.count());
  std::vector<rgba_t> table(keyColours_.data(), keyColours_.data() + entries);
  for (const CoordButtonInfo& key : items[0]) {
    // A key with a negative position is written at the table's current index; an entry at or past
    // the table's end is skipped.
    const int entry = key.position >= 0 ? key.position : static_cast<int>(keyColours_.index());
    if (entry < entries)
      table[static_cast<std::size_t>(entry)] = rgba_t::fromColour(key.foreground);
  }
  keyColours_.assign(table.data(), entries, false);
  keyColours_.publishPeers(1, false);
  showLighting();
}

void LightingEditor::showKeyColours(int, const rgba_t*, int, int, int, int, int) {
  // Only marks the table as valid; showLighting reads the colours from keyColours_ itself.
  keyColoursArrived_ = true;
  showLighting();
}

// Every change of what the keys show comes here, from the keyboard or from an edit: the
// picture takes the colours at once and paints the latest of them when it is next drawn, and
// not at all while it is hidden.
void LightingEditor::showLighting() {
  if (!picture_) return;
  const _mode_attr_t* mode = currentMode();
  KeyLighting lighting;
  // Without a current mode the flags are 0; without a selected record, lighting.settings stays as
  // KeyLighting constructs it.
  lighting.modeFlags = mode ? static_cast<std::uint16_t>(mode->flags) : 0;
  if (keys_.selectingKeys.count() > 0) lighting.settings = keys_.selectingKeys.selected();
  // Until the keyboard has sent the key colours the table holds zeros, which are not its colours.
  if (keyColoursArrived_) lighting.keyColours = {keyColours_.data(), keyColours_.count()};
  std::vector<CoordButtonInfo>& keys = picture_->keys();
  const std::vector<std::uint32_t> colours = lighting.colours(keys);
  for (std::size_t i = 0; i < keys.size(); ++i)
    keys[i].foreground = colours[i] == 0 ? 0 : shownKeyColour(colours[i]);
  // Schedules a repaint rather than painting now.
  picture_->update();
}

// ---------------------------------------------------------------- control callbacks

void LightingEditor::chooseMode(int entry) {
  // -1 comes from a list with no current entry, as after refillNameList, and is ignored.
  if (entry < 0) return;
  // Choosing the current mode again publishes nothing, so nothing answers it.
  if (static_cast<unsigned>(entry) != keys_.modeAttr.index()) heldEdits_.awaitAnswer();
  keys_.modeAttr.select(static_cast<unsigned>(entry), 1, true, false);
}

void LightingEditor::chooseCustomIndex(int entry) {
  customIndex_.writeValue(entry, 0, false, false);
}

template <class Edit>
void LightingEditor::editSettings(Edit edit) {
  // While a mode's settings are awaited the edit is queued and the picture is not redrawn;
  // applyHeldEdits runs it later.
  if (heldEdits_.holding()) {
    heldEdits_.hold(edit);
    return;
  }
  // With no selected settings record the edit is dropped.
  if (keys_.selectingKeys.count() == 0) return;
  edit(keys_.selectingKeys.selected());
  keys_.selectingKeys.publishPeers(0, false);
  showLighting();
}

void LightingEditor::moveSlider(Slider which, int position) {
  // Brightness keeps only the low eight bits of the position, so 300 would store 44; speed gets
  // the whole position.
  const auto byte = static_cast<std::uint8_t>(position);
  switch (which) {
    case Slider::Speed:
      editSettings([=](_reg_mode_t& r) { r.setSpeed(static_cast<unsigned>(position)); });
      break;
    case Slider::ForeBrightness:
      editSettings([=](_reg_mode_t& r) { r.foreBrightness = byte; });
      break;
    case Slider::BackBrightness:
      editSettings([=](_reg_mode_t& r) { r.backBrightness = byte; });
      break;
  }
}

bool LightingEditor::chooseDirection(int radioId) {
  for (std::size_t i = 0; i < kDirectionRadioIds.size(); ++i) {
    if (kDirectionRadioIds[i] != radioId) continue;
    const unsigned code = kCodeOfGroupEntry[i];
    editSettings([=](_reg_mode_t& r) { r.setDirection(code); });
    // The radios are not exclusive among themselves: the group shows the one chosen.
    checkDirection(code);
    return true;
  }
  return false;
}

const _mode_attr_t* LightingEditor::currentMode() const {
  const SharedKeys::ModeAttrValue& modes = keys_.modeAttr;
  // nullptr when the index is past the end, for example with an empty mode list.
  return modes.index() < modes.count() ? &modes.data()[modes.index()] : nullptr;
}

void LightingEditor::chooseForegroundColour(std::uint32_t colour) {
  const _mode_attr_t* mode = currentMode();
  if (!mode) return;
  // In per-key modes the colour goes to every selected key, and the settings record is left
  // unchanged.
  if (mode->has(ModePerKeyColours)) {
    std::vector<CoordButtonInfo>* selection = keys_.ledSelection.container();
    // Without a selection container there is nothing to colour.
    if (!selection) return;
    for (CoordButtonInfo& key : *selection) key.foreground = colour;
    keys_.ledSelection.publishAll(1, false);
    return;
  }
  // 0 asks for automatic colour; only modes with ModeAutoColour take it, and other modes ignore
  // it.
  if (colour == 0) {
    if (mode->has(ModeAutoColour)) editSettings([](_reg_mode_t& r) { r.setAutoColour(true); });
    return;
  }
  // An explicit colour also turns automatic colour off in the same edit, so a held edit sets both
  // together.
  editSettings([=](_reg_mode_t& r) {
    r.setAutoColour(false);
    r.setForeColourValue(colour);
  });
}

void LightingEditor::chooseBackgroundColour(std::uint32_t colour) {
  // Applied whatever the mode; the background panel is only shown when the mode uses it.
  editSettings([=](_reg_mode_t& r) { r.setBackColourValue(colour); });
}

void LightingEditor::selectKeys(std::vector<CoordButtonInfo> keys) {
  keys_.ledSelection.write(&keys, 0, ShapeFlagCopy);
}

}  // namespace kb
