#include "clients/BHClientViewController.h"

void BHClientViewController::viewDidAppear(bool) {
  if (appearCompletion) appearCompletion();
}
