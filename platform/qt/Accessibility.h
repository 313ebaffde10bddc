#pragma once

#include <QWidget>

// Tells assistive technology what the layer's controls are: the form is a window, a panel is a
// panel (not a frame, which screen readers take for another window), and a button on a disabled
// panel is not usable. Installed once by the application object.
void InstallAccessibility();

// A panel's Enabled changes whether the buttons on it can be used; tells assistive technology.
void AnnounceInputBlockChange(QWidget* Panel);
