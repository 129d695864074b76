// The mailer against an SMTP server with implicit TLS and AUTH LOGIN on loopback.
#include "workbench/net/smtp_mailer.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "testing/peers.h"
#include "testing/temp_folder.h"

namespace {

using testing_fakes::TempFolder;
using testing_peers::SmtpPeer;
using wb::net::MailMessage;
using wb::net::MailServer;
using wb::net::SmtpMailer;

const std::string kUser = "reports@example.org";
const std::string kPassword = "Pa$$!-w0rd,#;=";

class SmtpMailerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    temp_ = std::make_unique<TempFolder>();
    testing_peers::MakeCertificates(Certificates());
  }
  static void TearDownTestSuite() { temp_.reset(); }

  static std::filesystem::path Certificates() { return temp_->path() / "certificates"; }
  static std::unique_ptr<SmtpPeer> StartServer(const std::string& certificate) {
    static int serial = 0;
    return std::make_unique<SmtpPeer>(temp_->path() / ("smtp" + std::to_string(++serial)),
                                      Certificates() / (certificate + ".pem"), Certificates() / (certificate + ".key"),
                                      kUser, kPassword);
  }
  static MailServer Server(const SmtpPeer& peer, std::string host = "127.0.0.1") {
    MailServer server;
    server.host = std::move(host);
    server.port = peer.port();
    server.user = kUser;
    server.password = kPassword;
    server.extraCaFile = Certificates() / "ca.pem";
    server.timeout = std::chrono::seconds(20);
    return server;
  }
  static MailMessage Message(const std::string& attachment) {
    MailMessage message;
    message.from = kUser;
    message.to = "centre@example.org";
    message.subject = "valmir_rayon_noyabr.stat";
    // The channel's text, then what quoted-printable must take care of.
    message.bodyText = "Avtomatik gonderme.  Vahid shebekeden v.100 " + std::string(90, '=') + " \xC7\xFD.\n.end ";
    message.attachment = wb::net::MailAttachment{"valmir_rayon_noyabr.stat", attachment};
    return message;
  }
  static std::string RandomBytes(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
  }

  static inline std::unique_ptr<TempFolder> temp_;
};

TEST_F(SmtpMailerTest, OneAuthenticatedMessagePerSendWithEverythingInIt) {
  const auto peer = StartServer("server");
  const std::string data = RandomBytes(910000);
  const MailMessage message = Message(data);

  SmtpMailer mailer;
  const auto sent = mailer.Send(Server(*peer), message);
  ASSERT_TRUE(sent.ok) << sent.error << "\n" << peer->Log();
  // By name too: the certificate names localhost as well as the address.
  const auto again = mailer.Send(Server(*peer, "localhost"), message);
  ASSERT_TRUE(again.ok) << again.error;

  const auto received = peer->Messages();
  ASSERT_EQ(received.size(), 2u);
  for (const auto& mail : received) {
    const auto& m = mail.meta;
    EXPECT_EQ(m.at("authenticated"), "1");
    EXPECT_EQ(m.at("mechanism"), "LOGIN");
    EXPECT_EQ(m.at("login"), kUser);
    EXPECT_EQ(m.at("mail_from"), kUser);
    EXPECT_EQ(m.at("rcpt_to"), "centre@example.org");
    EXPECT_EQ(m.at("from"), kUser);
    EXPECT_EQ(m.at("to"), "centre@example.org");
    EXPECT_EQ(m.at("subject"), "valmir_rayon_noyabr.stat");
    EXPECT_EQ(m.at("priority"), "urgent");
    EXPECT_EQ(m.at("x_priority"), "2");
    EXPECT_EQ(m.at("content_type"), "multipart/mixed");
    EXPECT_EQ(m.at("parts"), "2");
    EXPECT_EQ(m.at("attachments"), "1");
    EXPECT_EQ(m.at("defects"), "0");
    EXPECT_EQ(m.at("body_charset"), "windows-1251");
    EXPECT_EQ(m.at("body_encoding"), "quoted-printable");
    EXPECT_EQ(m.at("attachment_name"), "valmir_rayon_noyabr.stat");
    EXPECT_EQ(mail.body, "Avtomatik gonderme.  Vahid shebekeden v.100 " + std::string(90, '=') + " \xC7\xFD.\r\n.end ");
    EXPECT_TRUE(mail.attachment == data) << "the attachment differs";
    EXPECT_EQ(mail.raw.find(kPassword), std::string::npos);
  }
}

TEST_F(SmtpMailerTest, NothingReachesAServerThatIsNotTrustedOrRefusesTheLogin) {
  struct Case {
    const char* what;
    std::string certificate;
    bool extraCa;
    std::string password;
  };
  const Case cases[] = {
      {"self-signed certificate", "selfsigned", true, kPassword},
      {"certificate of a CA the system does not know", "server", false, kPassword},
      {"certificate for another host name", "wrongname", true, kPassword},
      {"wrong password", "server", true, "907Xombiq"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto peer = StartServer(c.certificate);
    MailServer server = Server(*peer);
    if (!c.extraCa) server.extraCaFile.clear();
    server.password = c.password;
    const auto sent = SmtpMailer().Send(server, Message("data"));
    EXPECT_FALSE(sent.ok);
    EXPECT_FALSE(sent.error.empty());
    EXPECT_EQ(sent.error.find(c.password), std::string::npos);
    EXPECT_TRUE(peer->Messages().empty());
  }
}

TEST_F(SmtpMailerTest, AnUnreadableCaFileOrAClosedPortIsAnError) {
  const auto peer = StartServer("server");
  MailServer server = Server(*peer);
  server.extraCaFile = temp_->path() / "no-such-ca.pem";
  const auto noCa = SmtpMailer().Send(server, Message("data"));
  EXPECT_FALSE(noCa.ok);
  EXPECT_FALSE(noCa.error.empty());

  server = Server(*peer);
  server.port = testing_peers::FreeLoopbackPort();
  const auto closed = SmtpMailer().Send(server, Message("data"));
  EXPECT_FALSE(closed.ok);
  EXPECT_FALSE(closed.error.empty());
  EXPECT_TRUE(peer->Messages().empty());
}

}  // namespace
