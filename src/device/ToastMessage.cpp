/*
 * Checks the platform in the public method, then shows the text through a private helper. The
 * helper relies on that check: it uses the services without testing them again, so it must not be
 * called by another route.
 */
#include "device/ToastMessage.h"

#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/services/app_services.h"
#include "platform/services/toast_service.h"

namespace bakery {

BAKERY_CLASS(ToastMessage)

Ref<ToastMessage> ToastMessage::Instance;

void ToastMessage::describe(ClassBuilder<ToastMessage>& c) {
    c.op("ShowToastMessage", &ToastMessage::ShowToastMessage);
    c.class_field("Instance", &ToastMessage::Instance);
}

void ToastMessage::setup() {
    keep_across_loads();
    Instance = Ref<ToastMessage>(this);
}

void ToastMessage::ShowToastMessage(std::string Message) {
    const AppServices* services = engine().services();
    if (!services || services->running_platform() != "Android") return;
    showToastOnUiThread(Message);
}

void ToastMessage::showToastOnUiThread(const std::string& text) {
    toastString = text;
    ToastService* toasts = engine().services()->toasts();
    // On Android a missing toast service is an error, not a silent skip.
    if (!toasts) throw std::runtime_error("this Android build has no toast bridge");
    toasts->show_short_toast(toastString);
}

}  // namespace bakery
