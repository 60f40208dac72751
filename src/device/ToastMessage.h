#pragma once
// Shows a short toast on Android. The object keeps itself across scene loads and records itself in
// `Instance` at its setup; a later one replaces the record, and both stay (no duplicate check). On any
// other platform ShowToastMessage does nothing at all.

#include <string>

#include "platform/core/registry.h"

namespace bakery {

class ToastMessage : public Behaviour {
public:
    static Ref<ToastMessage> Instance;

    void setup() override;  // start
    void ShowToastMessage(std::string Message);

    static void describe(ClassBuilder<ToastMessage>& c);

private:
    // Hands the toast to the device's user-interface thread (the Java bridge's part; it shows the toast
    // there).
    void showToastOnUiThread(const std::string& text);

    std::string toastString;  // the message being shown
};

}  // namespace bakery
