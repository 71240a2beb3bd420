#include "app/BHAppDelegate.h"

BHAppDelegate& BHAppDelegate::shared() {
  static BHAppDelegate* delegate = new BHAppDelegate();  // never destroyed: subscribers may outlive static teardown
  return *delegate;
}
