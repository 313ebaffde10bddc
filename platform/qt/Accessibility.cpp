#include "Accessibility.h"

#include <QAccessibleWidget>

#include <algorithm>
#include <cmath>

// The one file that knows every control's role: it sits above the controls and the form, while
// its header, which they include, needs neither.
#include "Controls.h"
#include "Forms.h"
#include "Narrator.h"

namespace {

String WithoutAccelerator(const String& Caption) {
  String out;
  out.reserve(Caption.size());
  for (qsizetype i = 0; i < Caption.size(); ++i) {
    if (Caption[i] == '&' && i + 1 < Caption.size())
      ++i;
    out += Caption[i];
  }
  return out;
}

// Qt's own button interface is private; this one also knows that a disabled panel holds the
// button back.
class ButtonAccessible : public QAccessibleWidget {
 public:
  explicit ButtonAccessible(TButton* Button) : QAccessibleWidget(Button, QAccessible::PushButton) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return WithoutAccelerator(button()->text());
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.disabled = !Usable();
    s.pressed = button()->isDown();
    return s;
  }

  QStringList actionNames() const override {
    if (!Usable())
      return {};
    return {pressAction(), setFocusAction()};
  }

  void doAction(const QString& name) override {
    if (!Usable())
      return;
    // Later, from the event loop: a click may run a whole walkthrough, which must not hold the
    // caller's request open.
    if (name == pressAction())
      button()->animateClick();
    else
      QAccessibleWidget::doAction(name);
  }

 private:
  TButton* button() const { return static_cast<TButton*>(widget()); }
  // Asked again by the button when the click takes effect.
  bool Usable() const { return UserCanAct(widget()); }
};

// The same for a check box, whose caption is plain text: its toggle, like a button's press, comes
// later from the event loop, so that the handler it runs does not hold the caller's request open.
class CheckBoxAccessible : public QAccessibleWidget {
 public:
  explicit CheckBoxAccessible(TCheckBox* Box) : QAccessibleWidget(Box, QAccessible::CheckBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return box()->Caption;
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.disabled = !Usable();
    s.checkable = true;
    s.checked = box()->isChecked();
    return s;
  }

  QStringList actionNames() const override {
    if (!Usable())
      return {};
    return {toggleAction(), pressAction(), setFocusAction()};
  }

  void doAction(const QString& name) override {
    if (!Usable())
      return;
    if (name == toggleAction() || name == pressAction())
      box()->animateClick();
    else
      QAccessibleWidget::doAction(name);
  }

 private:
  TCheckBox* box() const { return static_cast<TCheckBox*>(widget()); }
  bool Usable() const { return UserCanAct(widget()); }
};

// Qt's own slider interface is private and casts a value beyond int's range round: 1e12 would
// come out as 0. This one takes the nearest position within the slider's range.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit SliderAccessible(TTrackBar* Slider) : QAccessibleWidget(Slider, QAccessible::Slider) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface)
      return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value)
      return QString::number(slider()->value());
    return QAccessibleWidget::text(t);
  }

  QVariant currentValue() const override { return slider()->value(); }
  void setCurrentValue(const QVariant& Value) override {
    bool ok = false;
    const double wanted = Value.toDouble(&ok);
    if (!ok || std::isnan(wanted) || !UserCanAct(slider()))
      return;
    const double nearest =
        std::clamp(std::round(wanted), double(slider()->minimum()), double(slider()->maximum()));
    slider()->setValue(static_cast<int>(nearest));
  }
  QVariant maximumValue() const override { return slider()->maximum(); }
  QVariant minimumValue() const override { return slider()->minimum(); }
  QVariant minimumStepSize() const override { return slider()->singleStep(); }

 private:
  TTrackBar* slider() const { return static_cast<TTrackBar*>(widget()); }
};

QAccessibleInterface* Factory(const QString&, QObject* Object) {
  if (auto* button = dynamic_cast<TButton*>(Object))
    return new ButtonAccessible(button);
  if (auto* box = dynamic_cast<TCheckBox*>(Object))
    return new CheckBoxAccessible(box);
  if (auto* slider = dynamic_cast<TTrackBar*>(Object))
    return new SliderAccessible(slider);
  if (auto* panel = dynamic_cast<TPanel*>(Object))
    return new QAccessibleWidget(panel, QAccessible::Pane);
  if (auto* form = dynamic_cast<TForm*>(Object))
    return new QAccessibleWidget(form, QAccessible::Window);
  if (auto* narrator = dynamic_cast<TNarratorVoice*>(Object))
    return new QAccessibleWidget(narrator, QAccessible::Notification);
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static bool installed = false;
  if (!installed)
    QAccessible::installFactory(Factory);
  installed = true;
}

void AnnounceInputBlockChange(QWidget* Panel) {
  if (!QAccessible::isActive())
    return;
  QAccessible::State changed;
  changed.disabled = true;
  for (QAbstractButton* b : Panel->findChildren<QAbstractButton*>()) {
    // A button disabled on its own stays so either way.
    if (!(dynamic_cast<TButton*>(b) || dynamic_cast<TCheckBox*>(b)) || !b->isEnabled())
      continue;
    QAccessibleStateChangeEvent event(b, changed);
    QAccessible::updateAccessibility(&event);
  }
}
