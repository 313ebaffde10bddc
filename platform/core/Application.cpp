#include "Application.h"

#include "Dispatch.h"

void TFormEvents::RunCreate(TObject* Sender) const {
  if (OnCreate)
    Dispatch([&] { OnCreate(Sender); });
}

TCloseAction TFormEvents::RunClose(TObject* Sender) const {
  // A close that would nest its handler deeper than handlers may go keeps the form, as any
  // other refused action does nothing.
  if (OnClose && !HandlerMayStart())
    return caNone;
  TCloseAction Action = caHide;
  if (OnClose)
    Dispatch([&] { OnClose(Sender, Action); });
  return Action;
}
