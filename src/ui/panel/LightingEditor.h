#pragma once

#include "records/CoordButtonInfo.h"
#include "records/KeyboardRecords.h"
#include "state/SharedKeys.h"
#include "ui/panel/SettingsEditQueue.h"

#include <QPointer>

#include <array>
#include <cstdint>
#include <vector>

class QComboBox;
class QRadioButton;
class QSlider;
class QString;
class QWidget;

namespace kb {

class ColorPanel;
class CoordButtonImage;

// Shows and edits the keyboard's main lighting effect: the list of modes and the current
// one, the current mode's settings (brightness, speed, direction, colours) and, in custom
// modes, the colours of single keys picked on the lighting picture and the choice of colour
// set. The hooks show what the values hold; the control callbacks write the values the
// panel owns, whose peers pass the changes on to the keyboard.
class LightingEditor {
 public:
  // The fourth byte a key colour is shown with on the lighting picture.
  static constexpr std::uint32_t kShownKeyAlpha = 0x70;
  // Ids of the direction radios: left, right, top, bottom.
  static constexpr std::array<int, 4> kDirectionRadioIds = {65645, 65646, 65647, 65648};
  // The sliders of the settings.
  enum class Slider { Speed, ForeBrightness, BackBrightness };
  static constexpr std::array<Slider, 3> kSliders = {Slider::Speed, Slider::ForeBrightness,
                                                     Slider::BackBrightness};

  // The values belong to the panel; the editor only uses them after bind().
  LightingEditor(SharedKeys& keys, KeyColoursValue& keyColours, CustomIndexValue& customIndex);

  // Looks up the lighting controls below root (a missing one stays unbound); the direction
  // radios are found by id and unchecked. True when it bound them now: root holds the
  // lighting page, which no earlier call had found.
  bool bind(QWidget* root);
  // Shows on the controls just bound what the values hold now, as their hooks showed it:
  // the modes, the current mode's settings, the colour set and the keys' colours.
  void showCurrent();
  // The foreground panel's automatic radio follows the mode; both panels show the colours of
  // the settings from the keyboard.
  void setForegroundPanel(ColorPanel* panel) { foregroundPanel_ = panel; }
  void setBackgroundPanel(ColorPanel* panel) { backgroundPanel_ = panel; }

  QComboBox* modeList() const;
  QComboBox* customIndexList() const;
  CoordButtonImage* picture() const;
  // The control of a slider (nullptr while unbound).
  QSlider* slider(Slider which) const;
  // The direction radio of kDirectionRadioIds[entry] (nullptr while unbound).
  QRadioButton* directionRadio(std::size_t entry) const;

  // Hooks.
  void showModes(int channel, const _mode_attr_t* items, int count, int oldCount, int index,
                 int oldIndex, int tag);
  void showSettings(int channel, const _reg_mode_t* items, int count, int oldCount, int index,
                    int oldIndex, int tag);
  void showCustomIndex(int channel, const int* items, int count, int oldCount, int index,
                       int oldIndex, int tag);
  void showSelectionColours(int channel, const std::vector<CoordButtonInfo>* items, int count,
                            int oldCount, int index, int oldIndex, int tag);
  void showKeyColours(int channel, const rgba_t* items, int count, int oldCount, int index,
                      int oldIndex, int tag);

  // Control callbacks.
  void chooseMode(int entry);
  // The panel chose another profile: edits wait for its current mode's settings.
  void awaitProfileSettings() { heldEdits_.awaitAnswer(); }
  // The keyboard came or went: no settings are awaited any more, and held edits are dropped.
  void dropHeldEdits() { heldEdits_.clear(); }
  // Whether the keyboard takes edits now: the lighting picture takes picks only then.
  void setAcceptsEdits(bool accepts);
  void chooseCustomIndex(int entry);
  // A slider moved by the user.
  void moveSlider(Slider which, int position);
  // A direction radio clicked; false when the id is none of the four.
  bool chooseDirection(int radioId);
  void chooseForegroundColour(std::uint32_t colour);
  void chooseBackgroundColour(std::uint32_t colour);
  void selectKeys(std::vector<CoordButtonInfo> keys);

 private:
  void showModeControls(std::uint16_t flags);
  void showDirections(std::uint16_t flags);
  void showRegister(const _reg_mode_t& settings);
  void showColours(const _reg_mode_t& settings);
  void checkDirection(unsigned code);
  void enablePicture();
  // Colours the lighting picture's keys as the current mode and its settings light them.
  void showLighting();
  // Applies edits held back until the settings they belong to arrived, and sends the result.
  void applyHeldEdits();
  // Changes the current mode's settings and hands them to the peers; while a chosen mode's
  // settings are awaited, the edit (which keeps copies of what it needs) waits for them.
  template <class Edit>
  void editSettings(Edit edit);
  const _mode_attr_t* currentMode() const;

  SharedKeys& keys_;
  KeyColoursValue& keyColours_;
  CustomIndexValue& customIndex_;
  ColorPanel* foregroundPanel_ = nullptr;
  ColorPanel* backgroundPanel_ = nullptr;
  SettingsEditQueue heldEdits_;
  bool acceptsEdits_ = false;
  bool modeTakesKeyColours_ = false;
  // Whether the keys' colours came from the keyboard (before, the table holds zeros).
  bool keyColoursArrived_ = false;

  QPointer<QComboBox> modeList_;
  QPointer<QComboBox> customIndexList_;
  QPointer<CoordButtonImage> picture_;
  QPointer<QSlider> speed_;
  QPointer<QSlider> foreBrightness_;
  QPointer<QSlider> backBrightness_;
  QPointer<QWidget> speedParent_;
  QPointer<QWidget> foreBrightnessParent_;
  QPointer<QWidget> backBrightnessParent_;
  QPointer<QWidget> foregroundContainer_;
  QPointer<QWidget> backgroundContainer_;
  QPointer<QWidget> directionParent_;
  QPointer<QWidget> straightDirections_;
  QPointer<QWidget> rotatingDirections_;
  QPointer<QWidget> noDirectionNote_;  // says why the direction card is empty
  // By radio id order: left, right, top, bottom; an entry stays empty when not found.
  std::array<QPointer<QRadioButton>, 4> directionGroup_;
  std::array<QPointer<QWidget>, 4> directionWindows_;
};

}  // namespace kb
