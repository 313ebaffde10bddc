#include "Accessibility.h"

#include <QAccessibleWidget>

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
  bool Usable() const { return widget()->isEnabled() && !InputBlockedByPanel(widget()); }
};

QAccessibleInterface* Factory(const QString&, QObject* Object) {
  if (auto* button = dynamic_cast<TButton*>(Object))
    return new ButtonAccessible(button);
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
  for (QPushButton* b : Panel->findChildren<QPushButton*>()) {
    // A button disabled on its own stays so either way.
    if (!dynamic_cast<TButton*>(b) || !b->isEnabled())
      continue;
    QAccessibleStateChangeEvent event(b, changed);
    QAccessible::updateAccessibility(&event);
  }
}
