#pragma once

#include <QString>

// The program's messages as the user sees them, letter for letter (missing diacritics included),
// so that every test looks for one and the same text.
namespace texts {

// The list panel's message line.
inline const QString kHint = QStringLiteral("Najskôr treba naplniť Listbox!");
inline const QString kNothingToDelete = QStringLiteral("Nie je označené, čo mám zmazať!");
inline const QString kNothingToMoveUp = QStringLiteral("Nie je označené, čím sa mám posunúť hore!");
inline const QString kNothingToMoveDown =
    QStringLiteral("Nie je označené, čím sa mám posunúť dole!");
inline const QString kAtTop = QStringLiteral("Nejde ísť hore!");
inline const QString kAtBottom = QStringLiteral("Nejde ísť dole!");

// The result line of a walkthrough that STOP ended.
inline const QString kStopped = QStringLiteral("program bol predcasne ukonceny...");

// The box shown when the window is closed while a walkthrough runs.
inline const QString kClosing = QStringLiteral("Program bol predčasne ukončený a bude zatvorený!");
inline const QString kClosingTitle = QStringLiteral("Minimum, maximum");

// What a box too small for its text says of where the whole is: its details, under the button
// (%1, the toolkit's name for it), hold all of it, or of a huge one its first %2 characters of %3.
inline const QString kTooLongAll =
    QStringLiteral("Text je pridlhý, aby sa zmestil sem; celý ho ukáže „%1“.");
inline const QString kTooLongPart =
    QStringLiteral("Text je pridlhý, aby sa zmestil sem; „%1“ ukáže jeho prvých %2 znakov z %3.");

// The pause button's two captions.
inline const QString kPause = QStringLiteral("PAUSE");
inline const QString kPlay = QStringLiteral("PLAY");

}  // namespace texts
