/*
 * Runs a form's create and close handlers through Dispatch, which is skipped when none is set.
 */
#include "Application.h"

#include "Dispatch.h"

void TFormEvents::RunCreate(TObject* Sender) const {
  if (OnCreate)
    Dispatch([&] { OnCreate(Sender); });
}

TCloseAction TFormEvents::RunClose(TObject* Sender) const {
  TCloseAction Action = caHide;
  if (OnClose)
    Dispatch([&] { OnClose(Sender, Action); });
  return Action;
}
