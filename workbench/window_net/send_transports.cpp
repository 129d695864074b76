#include "workbench/window_net/send_transports.h"

#include "workbench/core/transport_module.h"

namespace wb::gui {

SendTransports::SendTransports()
    : ownShare_(std::make_unique<wb::ModuleShare>()), ownMailer_(std::make_unique<wb::ModuleMailTransport>()) {}

SendTransports::~SendTransports() = default;

wb::MailTransport& SendTransports::GuardedMail() {
  guardedMail_ = std::make_unique<wb::GuardedMailTransport>(transferGuard_, mail != nullptr ? *mail : *ownMailer_);
  return *guardedMail_;
}

}  // namespace wb::gui
