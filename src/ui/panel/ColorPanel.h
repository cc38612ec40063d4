#pragma once

#include "ui/toolkit/RouterSubscriptions.h"

#include <QMetaObject>
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QRadioButton;
class QWidget;

namespace kb {

class EventRouter;
class SSImage;
struct UiEvent;

// Lets the user choose one colour: one of eight fixed colours, the automatic setting
// (colour 0), a pixel of the colour picture or red, green and blue numbers typed in their
// fields (0-255, taken on Enter or when the field loses the focus). Shows the choice in a
// preview, in the three fields and on the swatch of that colour (no swatch for another), and
// hands it to one listener. Colours are 32-bit values with red in the lowest byte, then
// green, blue and alpha.
class ColorPanel {
 public:
  class IProxy {
   public:
    virtual ~IProxy() = default;
    virtual void colourChosen(std::uint32_t colour) = 0;
  };

  // Calls a member function of an owner with the chosen colour.
  template <class Owner>
  class Listener : public IProxy {
   public:
    using Member = void (Owner::*)(std::uint32_t);
    Listener(Owner* owner, Member member) : owner_(owner), member_(member) {}
    void colourChosen(std::uint32_t colour) override {
      if (owner_ && member_) (owner_->*member_)(colour);
    }

   private:
    Owner* owner_;
    Member member_;
  };

  // The id of "radio_color_panel_auto"; the eight default-colour radios follow it.
  static constexpr int kAutoRadioId = 65633;
  static constexpr int kRadioCount = 9;

  // The colour of a colour radio by its id; none for an id outside the nine.
  static std::optional<std::uint32_t> radioColour(int radioId);
  // A picked pixel (blue lowest, then green, red, alpha) in the colour layout (alpha kept).
  static std::uint32_t pixelColour(std::uint32_t pixel);

  ColorPanel() = default;
  ColorPanel(const ColorPanel&) = delete;
  ColorPanel& operator=(const ColorPanel&) = delete;
  ~ColorPanel();

  // Binds the panel to the controls inside its container (at any depth), subscribes the
  // radios' state changes and makes the number fields editable. A control that is missing
  // stays unbound.
  void init(QWidget* container, EventRouter& router);
  // Replaces the listener (the earlier one is freed).
  void setListener(std::unique_ptr<IProxy> listener) { listener_ = std::move(listener); }

  // The automatic-colour radio, whose visibility the owner changes.
  QRadioButton* autoRadio() const;
  // The colour the preview shows (property "colour" of the preview), 0 before any choice.
  std::uint32_t shownColour() const;
  // Shows a colour as a choice does (preview, numbers, swatch) without handing it to the
  // listener: the colour the keyboard holds.
  void show(std::uint32_t colour);

 private:
  void onRadioStateChanged(UiEvent& event);
  void onPixelPicked(std::uintptr_t param, int x, int y, std::uint32_t* pixel);
  void bindChannelEdit(QLineEdit* edit, int shift);
  // The numbers the user typed, as an opaque colour; nothing when no field was changed.
  void takeTypedColour();
  void choose(std::uint32_t colour);
  void checkSwatchOf(std::uint32_t colour);

  QPointer<SSImage> pad_;
  QPointer<QWidget> preview_;
  QPointer<QLineEdit> red_;
  QPointer<QLineEdit> green_;
  QPointer<QLineEdit> blue_;
  QPointer<QRadioButton> autoRadio_;
  std::unique_ptr<IProxy> listener_;
  RouterSubscriptions subscriptions_;
  std::array<QPointer<QRadioButton>, kRadioCount> radios_;
  std::vector<QMetaObject::Connection> editConnections_;
};

}  // namespace kb
