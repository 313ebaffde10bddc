// The integer conversions every list entry goes through.
#include <climits>

#include "IntegerOracle.h"
#include "support.h"

// Checks StrToInt, IntToStr and the helpers Length, Copy and TrimLeft against tables of literal
// inputs and results. Qt Test calls a slot once for each row that its `_data` partner adds, so a
// case is one row and the body holds the comparison. Accepted texts are compared by value, refused
// ones by the error they raise, and IntToStr's output is also fed back through StrToInt. Rows
// share no state, so their order does not matter.
class StrToIntTest : public QObject {
  Q_OBJECT
 private slots:
  // The column names and types must match the QFETCH calls in accepts(), or the fetch fails at run
  // time. The rows fix the order of parts: blanks, one optional sign, an optional hex prefix, then
  // digits.
  void accepts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("decimal") << "123" << 123;
    QTest::newRow("minus") << "-5" << -5;
    QTest::newRow("plus") << "+7" << 7;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("one leading blank") << " 42" << 42;
    QTest::newRow("many leading blanks") << "      42" << 42;
    QTest::newRow("blanks then sign") << "   -8" << -8;
    QTest::newRow("blank then plus") << " +9" << 9;
    // Leading zeros do not count towards the range: 31 characters still give 42, so a long text
    // cannot be refused by its length alone.
    QTest::newRow("leading zeros") << "0000000000000000000000000000042" << 42;
    // The magnitude 2147483648 is one more than INT_MAX, so the sign has to be taken into account
    // before the range is judged.
    QTest::newRow("leading zeros at the limit") << "-000000000000002147483648" << INT_MIN;

    QTest::newRow("dollar upper") << "$1F" << 31;
    QTest::newRow("dollar lower") << "$1f" << 31;
    QTest::newRow("dollar all letters") << "$ABCDEF" << 0xABCDEF;
    QTest::newRow("dollar mixed case") << "$aBcDeF" << 0xABCDEF;
    QTest::newRow("x lower") << "x10" << 16;
    QTest::newRow("x upper") << "X10" << 16;
    QTest::newRow("x lower digits") << "xff" << 255;
    QTest::newRow("0x") << "0x10" << 16;
    QTest::newRow("0X") << "0X10" << 16;
    QTest::newRow("0x upper digits") << "0xFF" << 255;
    QTest::newRow("blank then 0x") << " 0x10" << 16;
    // The sign stands before the prefix and negates the whole hex value: -$10 is -16, and -0x1A is
    // -(16 + 10) = -26.
    QTest::newRow("minus dollar") << "-$10" << -16;
    QTest::newRow("plus dollar") << "+$10" << 16;
    QTest::newRow("minus x") << "-x1a" << -26;
    QTest::newRow("minus 0x") << "-0x1A" << -26;
    QTest::newRow("blanks minus 0X") << "  -0Xff" << -255;
    QTest::newRow("hex leading zeros") << "$00000000000000FF" << 255;
    QTest::newRow("0x0") << "0x0" << 0;

    QTest::newRow("largest") << "2147483647" << INT_MAX;
    QTest::newRow("smallest") << "-2147483648" << INT_MIN;
    QTest::newRow("largest hex") << "$7FFFFFFF" << INT_MAX;
    // Hex is a magnitude, not a bit pattern: INT_MIN is reached with a minus sign, while $80000000
    // without one is refused in rejects_data().
    QTest::newRow("smallest hex") << "-$80000000" << INT_MIN;
    QTest::newRow("smallest 0x") << "-0x80000000" << INT_MIN;
  }
  void accepts() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(StrToInt(text), value);
  }

  void rejects_data() {
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("only blanks") << "   ";
    QTest::newRow("trailing blank") << "5 ";
    QTest::newRow("blank inside") << "1 2";
    // Only the space counts as a leading blank here; a tab, a line break or a no-break space makes
    // the text invalid.
    QTest::newRow("leading tab") << "\t5";
    QTest::newRow("leading no-break space") << QStringLiteral("\u00A05");
    QTest::newRow("leading newline") << "\n5";
    QTest::newRow("letters") << "abc";
    QTest::newRow("letters after digits") << "12a";
    QTest::newRow("letters kept with blanks") << "  abc";
    QTest::newRow("decimal point") << "1.5";
    QTest::newRow("exponent") << "1e3";
    QTest::newRow("comma") << "1,000";
    QTest::newRow("lone minus") << "-";
    QTest::newRow("lone plus") << "+";
    QTest::newRow("two signs") << "--5";
    QTest::newRow("plus minus") << "+-5";
    QTest::newRow("blank after sign") << "- 5";
    QTest::newRow("lone dollar") << "$";
    QTest::newRow("lone x") << "x";
    QTest::newRow("lone 0x") << "0x";
    QTest::newRow("minus lone dollar") << "-$";
    QTest::newRow("sign after dollar") << "$-5";
    QTest::newRow("two dollars") << "$$1";
    QTest::newRow("dollar then 0x") << "$0x10";
    QTest::newRow("hex digit g") << "$1g";
    QTest::newRow("hex letters without prefix") << "FF";
    QTest::newRow("0x with blank") << "0x 10";
    // The prefix takes exactly one zero, although extra zeros are fine in front of decimal digits.
    QTest::newRow("double zero x") << "00x10";
    QTest::newRow("h suffix") << "10h";

    QTest::newRow("just above largest") << "2147483648";
    QTest::newRow("just below smallest") << "-2147483649";
    QTest::newRow("hex just above largest") << "$80000000";
    // Must not wrap to -1, as a cast from unsigned 32 bits would give.
    QTest::newRow("hex all ones") << "$FFFFFFFF";
    QTest::newRow("0x all ones") << "0xFFFFFFFF";
    QTest::newRow("hex just below smallest") << "-$80000001";
    QTest::newRow("many digits") << "99999999999999999999999999";
    QTest::newRow("many negative digits") << "-99999999999999999999999999";
    QTest::newRow("many hex digits") << "$123456789ABCDEF0123";
    // This is 2^64 + 1, which a 64-bit accumulator would wrap to 1, so overflow has to be caught
    // while digits are being read, not at the end.
    QTest::newRow("wraps to a small 64-bit value") << "18446744073709551617";

    // Digits and signs are ASCII only. A Unicode-aware test such as QChar::isDigit would let the
    // Arabic-Indic and fullwidth digits through.
    QTest::newRow("arabic-indic digits") << QStringLiteral("\u0661\u0662");
    QTest::newRow("fullwidth digits") << QStringLiteral("\uFF11\uFF12");
    QTest::newRow("superscript two") << QStringLiteral("\u00B2");
    QTest::newRow("fullwidth hex digit") << QStringLiteral("$\uFF21");
    QTest::newRow("devanagari after digit") << QStringLiteral("1\u0967");
    QTest::newRow("fullwidth minus") << QStringLiteral("\uFF0D5");
  }
  // QFAIL is reached only when StrToInt returns normally. An exception of another type is not
  // caught here and fails the test as well.
  void rejects() {
    QFETCH(QString, text);
    try {
      StrToInt(text);
      QFAIL("no error raised");
    } catch (const EConvertError& e) {
      // The oracle is given the text exactly as it was passed to StrToInt, leading blanks
      // included.
      QCOMPARE(e.Message, oracle::ConversionError(text));
      // what() must carry the same message encoded as UTF-8.
      QCOMPARE(QString::fromUtf8(e.what()), e.Message);
    }
  }

  // The error is the platform's base error, so the default report can show any of them.
  void errorIsAnException() {
    // The macro also accepts types derived from the one named, so these two lines check the base
    // classes of the error, not its exact type.
    QVERIFY_THROWS_EXCEPTION(Exception, StrToInt("abc"));
    QVERIFY_THROWS_EXCEPTION(std::exception, StrToInt(""));
  }

  void intToStr_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("positive") << 463 << "463";
    QTest::newRow("minus one") << -1 << "-1";
    QTest::newRow("negative") << -305 << "-305";
    QTest::newRow("largest") << INT_MAX << "2147483647";
    // The magnitude of INT_MIN does not fit in an int, so negating the value first and then
    // writing its digits would overflow.
    QTest::newRow("smallest") << INT_MIN << "-2147483648";
  }
  void intToStr() {
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(IntToStr(value), text);
    // Whatever IntToStr writes must be readable by StrToInt, at both ends of the range too.
    QCOMPARE(StrToInt(IntToStr(value)), value);
  }

  // The string functions the window's code uses in place of a toolkit's string methods.
  void stringFunctions_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");  // Copy's, counted from 1
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("trimmed");  // TrimLeft

    QTest::newRow("empty") << "" << 1 << 5 << ""
                           << "";
    QTest::newRow("middle") << "abcdef" << 2 << 3 << "bcd"
                            << "abcdef";
    QTest::newRow("to the end and past it") << "abcdef" << 4 << 100 << "def"
                                            << "abcdef";
    // An index below 1 is moved up to 1 without shortening the count: index 0 with count 2 gives
    // "ab", not "a".
    QTest::newRow("from before the start") << "abc" << 0 << 2 << "ab"
                                           << "abc";
    QTest::newRow("from past the end") << "abc" << 4 << 1 << ""
                                       << "abc";
    QTest::newRow("no count") << "abc" << 1 << 0 << ""
                              << "abc";
    QTest::newRow("negative count") << "abc" << 1 << -1 << ""
                                    << "abc";
    // Index plus count would overflow an int here, so the count has to be limited by what is left
    // of the text.
    QTest::newRow("largest count") << "abc" << 2 << INT_MAX << "bc"
                                   << "abc";
    QTest::newRow("listing line's blanks") << "    if x" << 5 << 2 << "if"
                                           << "if x";
    // TrimLeft drops tabs and line breaks as well as spaces, unlike StrToInt's leading blanks;
    // Copy counts them as ordinary characters.
    QTest::newRow("tab and line break") << "\t\n x " << 1 << 2 << "\t\n"
                                        << "x ";
    QTest::newRow("only blanks") << "   " << 1 << 3 << "   "
                                 << "";
    // A no-break space is a character, not a blank.
    QTest::newRow("no-break space") << "\u00A0x" << 1 << 1 << "\u00A0"
                                    << "\u00A0x";
    // Positions count UTF-16 units: the space is 1 and the emoji takes 2 and 3, so copying it
    // whole needs a count of 2.
    QTest::newRow("beyond the first plane") << " \U0001F600" << 2 << 2 << "\U0001F600"
                                            << "\U0001F600";
  }
  void stringFunctions() {
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QString, copied);
    QFETCH(QString, trimmed);
    // Length also counts UTF-16 units, as QString::size() does, so the emoji row has length 3.
    QCOMPARE(Length(text), int(text.size()));
    QCOMPARE(Copy(text, index, count), copied);
    QCOMPARE(TrimLeft(text), trimmed);
  }
};

MINMAX_TEST_MAIN(StrToIntTest)
#include "tst_strtoint.moc"
