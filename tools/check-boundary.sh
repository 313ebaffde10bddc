#!/usr/bin/env bash
# The window's code may use only the layer's names: no Qt type, macro or function, so that every
# backend builds the same window; nor may what the backends share. Prints each line that names Qt
# and fails if there is one.
# Usage: tools/check-boundary.sh [FOLDER or FILE...]
#        (default: mainwindow, platform/core and the command line's rules, app/Options.*)
#        tools/check-boundary.sh --self-test    (the patterns catch what they must, and only that)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# One extended regular expression per kind of Qt name.
patterns=(
  # Qt's classes and headers (QString, QWidget, <QTimer>), its namespace and its macros.
  '\bQ[A-Z][A-Za-z0-9_]*'
  '\bQt\b'
  '\bQ_[A-Z_]+'
  # Its lower-case names: qOverload, qDebug, qobject_cast, qsizetype, qint64, quint32, qreal, qApp.
  '\bq[A-Z][A-Za-z0-9_]*'
  '\bq(sizetype|ptrdiff|intptr|uintptr|real|App|object_cast|u?int(8|16|32|64)?)\b'
  # Its keywords for signals.
  '\b(emit|signals|slots|SIGNAL|SLOT)\b'
  # Members only Qt's classes have: on a widget or object ...
  '(^|[^:[:alnum:]_])(setObjectName|objectName|setTabOrder|setFocus|focusWidget|setAccessibleName|setAccessibleDescription|accessibleName|accessibleDescription|setBuddy|buddy|setAlignment|setWordWrap|setFont|font|setText|text|setEnabled|isEnabled|setVisible|isVisible|isHidden|setHidden|setGeometry|geometry|move|show|hide|update|repaint|connect|disconnect|findChild|findChildren|parent|parentWidget|deleteLater|setProperty|property|installEventFilter|setPalette|palette|setStyleSheet|returnPressed|clicked|animateClick|click|selectAll|processEvents|exec|tr)[[:space:]]*\('
  # A widget's resize, on a pointer or unqualified; a value's (a std::vector's) is no widget's.
  '(^|[^.:[:alnum:]_])resize[[:space:]]*\('
  # ... and on a string or list: the layer's free functions (Length, Copy, TrimLeft ...) instead.
  '[.>](isEmpty|isNull|mid|left|right|first|last|toInt|toLong|toDouble|arg|startsWith|endsWith|section|split|join|trimmed|simplified|chopped|chop|leftJustified|rightJustified|toUpper|toLower|toUtf8|toLatin1|toLocal8Bit|toStdString|indexOf|lastIndexOf|contains|removeAt|takeAt|count|length|constData|utf16|unicode)[[:space:]]*\('
  '\b[A-Za-z]*String::(number|fromUtf8|fromLatin1|fromLocal8Bit|fromStdString|fromUtf16)\b'
  '<<[[:space:]]*"'
)

# file:line:text of every line in the given folders' sources that matches a pattern.
scan() {
  local expression
  expression=$(IFS='|'; echo "${patterns[*]}")
  find "$@" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
    xargs -0 -r grep -nHE -- "$expression" || true
}

self_test() {
  local dir failed=0
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' RETURN
  # Each line must be caught on its own.
  local bad=(
    '#include <QWidget>'
    'QFont Large() { return SansSerifFont(16); }'
    'void Make(QWidget* Parent);'
    'Label17->setAlignment(Qt::AlignCenter);'
    'using Modifiers = Qt::KeyboardModifiers;'
    'Timer1->setObjectName(QStringLiteral("Timer1"));'
    'c->setObjectName(name);'
    'setTabOrder(a, b);'
    'Button2->setFocus();'
    'auto* focus = focusWidget();'
    'connect(Edit1, &TEdit::returnPressed, Button1, &TButton::Click);'
    'Edit1->setAccessibleName("Pridaj číslo");'
    'Line->setAccessibleDescription("");'
    'Label2->setBuddy(Edit1);'
    'Label17->setWordWrap(true);'
    'if (!Label3->Caption.get().isEmpty())'
    'return s.mid(i);'
    'told.join(" ");'
    'told << "Riadok";'
    'qsizetype i = 0;'
    'const qint64 wait = 0;'
    'Interval{&timer_, qOverload<int>(&T::setInterval)};'
    'Q_OBJECT'
    'emit changed();'
    'const String s = String::number(5);'
    'int n = s.toInt(&ok);'
    'auto* w = qobject_cast<TButton*>(o);'
    'Label3->setText("");'
    'return Edit1->text();'
    'move(183, 99);'
    'resize(1002, 342);'
    'Panel5->resize(10, 10);'
  )
  local i=0 line
  for line in "${bad[@]}"; do
    printf '%s\n' "$line" >"$dir/bad$i.cpp"
    if [ -z "$(scan "$dir/bad$i.cpp")" ]; then
      echo "not caught: $line" >&2
      failed=1
    fi
    rm "$dir/bad$i.cpp"
    i=$((i + 1))
  done
  # The layer's own vocabulary passes.
  cat >"$dir/good.cpp" <<'GOOD'
const TFont Bold = {"MS Sans Serif", 13, true};
Label17->Alignment = taCenter;
Label17->WordWrap = true;
Label2->FocusControl = Edit1;
Edit1->AccessibleName = "Pridaj číslo";
SetTabOrder({Button1, Edit1});
ActiveControl = Button1;
Button2->SetFocus();
Edit1->OnKeyDown = [this](TObject*, Word& Key, TShiftState) { Button1->Click(); };
if (Length(Label3->Caption) > 0) narrator_->Say(TrimLeft(Copy(s, 1, 3)));
for (size_t n = 0; n < line.size(); ++n) {}
Application->ProcessMessages();
const String change = StringGrid1->Cells[2][i];
hooks = std::move(Hooks);
rowsSeen_.resize(static_cast<size_t>(rows));
GOOD
  if [ -n "$(scan "$dir/good.cpp")" ]; then
    echo "caught in the layer's own vocabulary:" >&2
    scan "$dir/good.cpp" >&2
    failed=1
  fi
  [ "$failed" -eq 0 ] && echo "check-boundary: self-test passed"
  return "$failed"
}

if [ "${1:-}" = "--self-test" ]; then
  self_test
  exit
fi

folders=("$@")
[ ${#folders[@]} -gt 0 ] ||
  folders=("$here/../mainwindow" "$here/../platform/core" "$here/../app/Options.h"
    "$here/../app/Options.cpp")
found=$(scan "${folders[@]}")
if [ -n "$found" ]; then
  echo "$found" >&2
  echo "Code that every backend shares names Qt above; use the layer's names (docs/layer.md)." >&2
  exit 1
fi
echo "check-boundary: no Qt in the window's code nor in what the backends share"
