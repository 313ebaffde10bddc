// The window on a screen scaled by 2 (or by QT_SCALE_FACTOR when it is set): every control keeps
// its place and size in logical pixels and is drawn at the screen's resolution.
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>

#include <algorithm>
#include <cmath>

#include "support.h"

namespace {

// Window-relative boxes of the layout, in logical pixels.
const QRect kLastListingLine(344 + 8, 8 + 128, 345, 25);  // Label9 on Panel5
const QRect kMinimumListing(344, 8, 393, 169);            // Panel5
const QPoint kGridCells(744 + 1, 8 + 1);                  // inside the grid's one-pixel frame
const int kColumnWidth = 64;
const int kRowHeight = 24;
const int kColumns = 3;

const QStringList kEntries = {"12", "-4", "30", "7", "-9", "15"};

int Luma(QRgb c) {
  return qGray(c);
}
bool IsRed(QRgb c) {
  return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}
bool IsInk(QRgb c) {
  return Luma(c) < 160 && !IsRed(c);
}
// Close to a colour in every channel.
bool IsNear(QRgb c, TColor colour, int tolerance) {
  const QColor want = ToQColor(colour);
  return qAbs(qRed(c) - want.red()) <= tolerance && qAbs(qGreen(c) - want.green()) <= tolerance &&
         qAbs(qBlue(c) - want.blue()) <= tolerance;
}

// The smallest box holding every dark pixel of `area`; empty if there is none.
QRect InkBox(const QImage& image, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (IsInk(image.pixel(x, y)))
        box |= QRect(x, y, 1, 1);
  return box;
}

// The colour most pixels of `area` have, which text or a line across it does not change.
QRgb CommonColour(const QImage& image, const QRect& area) {
  QHash<QRgb, int> count;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      ++count[image.pixel(x, y)];
  return std::max_element(count.begin(), count.end(), [](int a, int b) { return a < b; }).key();
}

// Cell (col, row) of the trace table, row 0 being the header, in logical pixels.
QRect CellBox(int col, int row) {
  return {kGridCells.x() + col * kColumnWidth, kGridCells.y() + row * kRowHeight, kColumnWidth,
          kRowHeight};
}

}  // namespace

class HighDpi : public QObject {
  Q_OBJECT

  std::unique_ptr<TForm1> form;
  qreal scale = 1;
  QImage scaled;    // the window as the screen shows it
  QImage oneToOne;  // the same window drawn at one device pixel per logical pixel

  // A logical box in device pixels; with a fractional scale, the pixels that it only partly
  // covers are left out.
  QRect Device(const QRectF& logical) const {
    const QRectF d(logical.topLeft() * scale, logical.size() * scale);
    const QPoint topLeft(int(std::ceil(d.left())), int(std::ceil(d.top())));
    const QPoint bottomRight(int(std::floor(d.right())) - 1, int(std::floor(d.bottom())) - 1);
    return {topLeft, bottomRight};
  }

 private slots:
  void initTestCase() {
    form = ShowForm<TForm1>();
    scale = form->devicePixelRatioF();
    QTest::keyClick(form->TrackBar1, Qt::Key_Home);  // pace 0
    AddEntries(form.get(), kEntries);
    Click(form->Button3);
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: -9"));
    QVERIFY(form->StringGrid1->isVisible());

    scaled = form->grab().toImage();
    oneToOne = QImage(form->size(), QImage::Format_RGB32);
    oneToOne.setDevicePixelRatio(1);
    form->render(&oneToOne);
  }

  void cleanupTestCase() { form.reset(); }

  void drawnAtTheScreensResolution() {
    QCOMPARE(scale, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    QCOMPARE(qreal(scaled.devicePixelRatio()), scale);
    QCOMPARE(scaled.size(), (QSizeF(form->size()) * scale).toSize());
    for (QWidget* w : form->findChildren<QWidget*>())
      QCOMPARE(w->devicePixelRatioF(), scale);
  }

  void layoutStaysInLogicalPixels_data() {
    QTest::addColumn<QWidget*>("control");
    QTest::addColumn<QRect>("box");  // relative to the window

    QTest::newRow("Label9") << static_cast<QWidget*>(form->Label9) << kLastListingLine;
    QTest::newRow("Panel5") << static_cast<QWidget*>(form->Panel5) << kMinimumListing;
    QTest::newRow("StringGrid1") << static_cast<QWidget*>(form->StringGrid1)
                                 << QRect(744, 8, 225, 313);
    QTest::newRow("TrackBar1") << static_cast<QWidget*>(form->TrackBar1)
                               << QRect(0 + 16 + 3, 8 + 200 + 40, 150, 33);
    QTest::newRow("Button9") << static_cast<QWidget*>(form->Button9)
                             << QRect(256 + 126, 208 + 64, 75, 25);
  }
  void layoutStaysInLogicalPixels() {
    QFETCH(QWidget*, control);
    QFETCH(QRect, box);
    QCOMPARE(QRect(control->mapTo(form.get(), QPoint()), control->size()), box);
  }

  void fontsScaleAsShapes_data() {
    QTest::addColumn<QWidget*>("control");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");

    QTest::newRow("small") << static_cast<QWidget*>(form->Label18) << 11 << false;
    QTest::newRow("large") << static_cast<QWidget*>(form->Label9) << 16 << false;
    QTest::newRow("bold") << static_cast<QWidget*>(form->Label3) << 13 << true;
  }
  void fontsScaleAsShapes() {
    QFETCH(QWidget*, control);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    // Sized in logical pixels, so the screen's scale enlarges them.
    QCOMPARE(control->font().pixelSize(), pixels);
    const QFontInfo face(control->font());
    QCOMPARE(face.pixelSize(), pixels);
    QCOMPARE(face.bold(), bold);
    // A bitmap face would be drawn blocky or small on a scaled screen.
    QVERIFY2(QFontDatabase::isSmoothlyScalable(face.family(), face.styleName()),
             qPrintable(face.family()));
  }

  void textIsDrawnAtTheScreensResolution() {
    // Scaled up from one device pixel per logical pixel, every pair of device pixels that share a
    // logical pixel would be alike (or, smoothed, differ by at most half a step).
    const QRect line =
        Device(QRectF(form->Label4->mapTo(form.get(), QPoint()), form->Label4->size()));
    const QRect ink = InkBox(scaled, line);
    QVERIFY(!ink.isEmpty());
    int sharpInsideLogicalPixel = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
      for (int x = ink.left(); x < ink.right(); ++x)
        if (std::floor(x / scale) == std::floor((x + 1) / scale) &&
            qAbs(Luma(scaled.pixel(x, y)) - Luma(scaled.pixel(x + 1, y))) > 128)
          ++sharpInsideLogicalPixel;
    QVERIFY2(sharpInsideLogicalPixel > 50, qPrintable(QString::number(sharpInsideLogicalPixel)));
  }

  void redLineAtScaledPosition() {
    const QRect red = Device(kLastListingLine);
    // Below the text, the whole width of the box is red, and only the box.
    const int y = Device(kLastListingLine.adjusted(0, 21, 0, 0)).top();
    for (int x = red.left(); x <= red.right(); ++x)
      QVERIFY2(IsRed(scaled.pixel(x, y)), qPrintable(QString("x %1").arg(x)));
    // Just outside: the next pixel, or the one after a partly covered one.
    const int outside = scale == std::floor(scale) ? 1 : 2;
    QVERIFY(!IsRed(scaled.pixel(red.left() - outside, y)));
    QVERIFY(!IsRed(scaled.pixel(red.right() + outside, y)));
    for (int yy = red.top(); yy <= red.bottom(); ++yy)
      QVERIFY2(IsRed(scaled.pixel(red.left(), yy)), qPrintable(QString("y %1").arg(yy)));
    QVERIFY(!IsRed(scaled.pixel(red.left(), red.top() - outside)));
    QVERIFY(!IsRed(scaled.pixel(red.left(), red.bottom() + outside)));
    // The centre is red, or the black text on it.
    QVERIFY(IsRed(scaled.pixel(red.center())) || IsInk(scaled.pixel(red.center())));

    // The other five lines are plain.
    const QRect listing = Device(kMinimumListing);
    int redElsewhere = 0;
    for (int yy = listing.top(); yy <= listing.bottom(); ++yy)
      for (int x = listing.left(); x <= listing.right(); ++x)
        if (IsRed(scaled.pixel(x, yy)) &&
            !Device(kLastListingLine.adjusted(-1, -1, 1, 1)).contains(x, yy))
          ++redElsewhere;
    QCOMPARE(redElsewhere, 0);
  }

  void traceTableAtScaledPosition_data() {
    QTest::addColumn<int>("row");
    for (int row = 0; row < kEntries.size(); ++row)
      QTest::newRow(qPrintable(GridRows(form.get())[row])) << row;
  }
  void traceTableAtScaledPosition() {
    QFETCH(int, row);
    for (int col = 0; col < kColumns; ++col) {
      const QRect cell = CellBox(col, row);
      // The header row in the face colour (the style shades it a little), the others white.
      const QRgb background = CommonColour(scaled, Device(cell));
      if (row == 0)
        QVERIFY2(IsNear(background, clBtnFace, 12) && !IsNear(background, clWindow, 2),
                 qPrintable(QString::number(background, 16)));
      else
        QVERIFY(IsNear(background, clWindow, 0));

      // The text where the picture at one to one has it, at the scale.
      const QRect inkOne = InkBox(oneToOne, cell);
      const QRect ink = InkBox(scaled, Device(cell));
      QVERIFY(!inkOne.isEmpty());
      QVERIFY(!ink.isEmpty());
      const QRectF inkLogical(QPointF(ink.topLeft()) / scale, QSizeF(ink.size()) / scale);
      QVERIFY2(qAbs(inkLogical.left() - inkOne.left()) <= 1.5 &&
                   qAbs(inkLogical.right() - inkOne.right() - 1) <= 2.5 &&
                   qAbs(inkLogical.top() - inkOne.top()) <= 1.5 &&
                   qAbs(inkLogical.bottom() - inkOne.bottom() - 1) <= 1.5,
               qPrintable(QString("one to one %1,%2 %3x%4, scaled %5,%6 %7x%8")
                              .arg(inkOne.x())
                              .arg(inkOne.y())
                              .arg(inkOne.width())
                              .arg(inkOne.height())
                              .arg(inkLogical.x())
                              .arg(inkLogical.y())
                              .arg(inkLogical.width())
                              .arg(inkLogical.height())));

      // The lines between the cells of data rows: right of the cell and under it.
      if (row > 0) {
        const int lineX = int((cell.right()) * scale);
        const int lineY = int((cell.bottom()) * scale);
        const int midY = int((cell.top() + 2) * scale);
        const int midX = int((cell.right() - 4) * scale);
        QVERIFY2(Luma(scaled.pixel(lineX, midY)) < 0xE0, qPrintable(QString("x %1").arg(lineX)));
        QVERIFY(IsNear(scaled.pixel(lineX - 3, midY), clWindow, 0));
        QVERIFY2(Luma(scaled.pixel(midX, lineY)) < 0xE0, qPrintable(QString("y %1").arg(lineY)));
        QVERIFY(IsNear(scaled.pixel(midX, lineY - 3), clWindow, 0));
      }
    }
  }

  void traceTableEndsAfterItsRows() {
    const QRect below = Device(QRect(CellBox(0, kEntries.size()).topLeft(),
                                     QSize(kColumns * kColumnWidth, kRowHeight)))
                            .adjusted(0, 2, 0, 0);
    QVERIFY(InkBox(scaled, below).isEmpty());
    QCOMPARE(CommonColour(scaled, below), ToQColor(clWindow).rgb());
  }

  void matchesTheWindowAtOneToOne() {
    // Logical pixel by logical pixel, the scaled picture averages to the one-to-one picture, but
    // where the glyphs are shaped anew.
    const int n = int(std::ceil(scale));
    int alike = 0;
    for (int y = 0; y < oneToOne.height(); ++y)
      for (int x = 0; x < oneToOne.width(); ++x) {
        int r = 0, g = 0, b = 0, count = 0;
        for (int dy = 0; dy < n; ++dy)
          for (int dx = 0; dx < n; ++dx) {
            const QPoint p(int(x * scale) + dx, int(y * scale) + dy);
            if (!scaled.rect().contains(p))
              continue;
            const QRgb c = scaled.pixel(p);
            r += qRed(c);
            g += qGreen(c);
            b += qBlue(c);
            ++count;
          }
        const QRgb c = oneToOne.pixel(x, y);
        if (qAbs(r / count - qRed(c)) <= 48 && qAbs(g / count - qGreen(c)) <= 48 &&
            qAbs(b / count - qBlue(c)) <= 48)
          ++alike;
      }
    const double share = double(alike) / (oneToOne.width() * oneToOne.height());
    qInfo("%.4f of the logical pixels alike", share);
    QVERIFY(share > 0.97);
  }
};

int main(int argc, char* argv[]) {
  // Must be known before the application object reads it.
  if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
    qputenv("QT_SCALE_FACTOR", "2");
  TApplication app(argc, argv);
  Application->Initialize();
  HighDpi tc;
  return QTest::qExec(&tc, argc, argv);
}
#include "tst_highdpi.moc"
