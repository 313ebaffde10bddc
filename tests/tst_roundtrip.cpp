// Every 32-bit value comes back unchanged through IntToStr and StrToInt, and StrToInt agrees with
// an independent reading of what a number is (IntegerOracle.h) on composed texts and on the
// fuzzer's seed inputs.

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "IntegerOracle.h"
#include "SysUtils.h"
#include "fuzz/StrToIntCheck.h"

namespace {

constexpr qint64 kLowest = std::numeric_limits<std::int32_t>::min();
constexpr qint64 kHighest = std::numeric_limits<std::int32_t>::max();

// MINMAX_ROUNDTRIP_STRIDE=1 makes the sweep exhaustive (all 2^32 values; it takes a while).
qint64 SweepStride() {
  bool ok = false;
  const qint64 stride = qEnvironmentVariable("MINMAX_ROUNDTRIP_STRIDE").toLongLong(&ok);
  return ok && stride > 0 ? stride : 4093;  // prime, so the low digits vary
}

QString Hex(std::uint32_t magnitude, bool upper) {
  const QString digits = QString::number(magnitude, 16);
  return upper ? digits.toUpper() : digits;
}

}  // namespace

class RoundTrip : public QObject {
  Q_OBJECT

 private slots:
  // The reference itself, on values worked out by hand, so that a slip in it cannot hide a
  // matching slip in the program.
  void oracleKnownValues_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("blanks and plus") << "  +12" << true << 12;
    QTest::newRow("lowest") << "-2147483648" << true << int(kLowest);
    QTest::newRow("highest") << "2147483647" << true << int(kHighest);
    QTest::newRow("one past highest") << "2147483648" << false << 0;
    QTest::newRow("one past lowest") << "-2147483649" << false << 0;
    QTest::newRow("dollar") << "$7FFFFFFF" << true << int(kHighest);
    QTest::newRow("dollar negative") << "-$80000000" << true << int(kLowest);
    QTest::newRow("dollar too big") << "$80000000" << false << 0;
    QTest::newRow("x") << "x1f" << true << 31;
    QTest::newRow("0x") << "0x10" << true << 16;
    QTest::newRow("leading zeros") << "-000000000002147483648" << true << int(kLowest);
    QTest::newRow("prefix alone") << "0x" << false << 0;
    QTest::newRow("trailing blank") << "12 " << false << 0;
    QTest::newRow("tab") << "\t12" << false << 0;
    QTest::newRow("blank after sign") << "- 1" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("sign only") << "+" << false << 0;
    QTest::newRow("full-width digit") << QString::fromUtf8("\uFF11") << false << 0;
  }
  void oracleKnownValues() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const std::optional<std::int32_t> parsed = oracle::ParseInt(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
      QCOMPARE(*parsed, value);
  }

  void everyValueComesBack_data() {
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<qint64>("step");
    QTest::newRow("lowest values") << kLowest << kLowest + 65536 << qint64(1);
    QTest::newRow("around zero") << qint64(-65536) << qint64(65536) << qint64(1);
    QTest::newRow("highest values") << kHighest - 65536 << kHighest << qint64(1);
    QTest::newRow("whole range") << kLowest << kHighest << SweepStride();
  }
  // Decimal through IntToStr, and the hexadecimal forms with and without blanks, all read back
  // to the same value.
  void everyValueComesBack() {
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QFETCH(qint64, step);
    QStringList problems;
    const auto expect = [&problems](const QString& text, std::int64_t v) {
      try {
        if (StrToInt(text) == v)
          return;
      } catch (const EConvertError&) {
      }
      if (problems.size() < 10)
        problems << QStringLiteral("\"%1\" did not give %2").arg(text).arg(v);
    };
    std::int64_t v = from;
    for (;;) {
      const QString decimal = IntToStr(static_cast<int>(v));
      if (decimal != oracle::DecimalText(static_cast<std::int32_t>(v)) && problems.size() < 10)
        problems << QStringLiteral("IntToStr(%1) gave \"%2\"").arg(v).arg(decimal);
      expect(decimal, v);
      const std::uint32_t magnitude = static_cast<std::uint32_t>(v < 0 ? -v : v);
      const QString sign = v < 0 ? QStringLiteral("-") : QString();
      expect(sign + '$' + Hex(magnitude, true), v);
      expect(QStringLiteral(" ") + sign + QStringLiteral("0x") + Hex(magnitude, false), v);
      expect(sign + 'x' + Hex(magnitude, v % 2 == 0), v);
      // Clamp at the end, so that the last value is always part of the sweep.
      if (v == to)
        break;
      v = std::min(v + step, to);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
  }

  // Every combination of blanks, sign, prefix and a body near the limits.
  void composedTextsAgreeWithRules() {
    const QStringList blanks = {"", " ", "   "};
    const QStringList signs = {"", "+", "-"};
    const QStringList prefixes = {"", "$", "x", "X", "0x", "0X", "$$", "0"};
    const QStringList bodies = {"0",
                                "1",
                                "7fffffff",
                                "7FFFFFFF",
                                "80000000",
                                "80000001",
                                "ffffffff",
                                "100000000",
                                "2147483647",
                                "2147483648",
                                "2147483649",
                                "4294967296",
                                "99999999999",
                                "000000000000000000012",
                                "",
                                "g",
                                "1 ",
                                "1\t",
                                " 1",
                                "1-",
                                "1.0",
                                "1e3",
                                QString::fromUtf8("1\u00A0")};
    QStringList problems;
    for (const QString& b : blanks)
      for (const QString& s : signs)
        for (const QString& p : prefixes)
          for (const QString& body : bodies) {
            const QString text = b + s + p + body;
            const QString problem = CheckStrToInt(text);
            if (!problem.isEmpty())
              problems << QStringLiteral("StrToInt(\"%1\") %2").arg(text, problem);
          }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
  }

  // The fuzzer's committed seeds, read as the fuzz target reads them, in the ordinary build.
  void fuzzSeedsAgreeWithRules() {
    const QDir dir(QStringLiteral(QT_TESTCASE_SOURCEDIR "/fuzz/corpus"));
    const QStringList files = dir.entryList(QDir::Files);
    QVERIFY2(!files.isEmpty(), qPrintable(dir.path()));
    for (const QString& name : files) {
      QFile file(dir.filePath(name));
      QVERIFY(file.open(QIODevice::ReadOnly));
      const QByteArray bytes = file.readAll();
      const QString text = DecodeFuzzInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                           static_cast<std::size_t>(bytes.size()));
      const QString problem = CheckStrToInt(text);
      QVERIFY2(problem.isEmpty(), qPrintable(name + ": " + problem));
    }
  }
};

QTEST_APPLESS_MAIN(RoundTrip)
#include "tst_roundtrip.moc"
