// The mailer against an SMTP server with implicit TLS on loopback: AUTH LOGIN, the
// channels' rules for servers that offer other mechanisms or none, and a server that
// never answers.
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
using wb::MailMessage;
using wb::MailServer;
using wb::net::SmtpMailer;

// The account SmtpPeer accepts for login.
const std::string kUser = "reports@example.org";
const std::string kPassword = "Pa$$!-w0rd,#;=";

// One PeerFolder for the suite provides the certificates. Each test starts its own servers, so
// messages seen by one server belong only to that test.
class SmtpMailerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    temp_ = std::make_unique<testing_peers::PeerFolder>();
  }
  static void TearDownTestSuite() { temp_.reset(); }

  static std::filesystem::path Certificates() { return temp_->certificates(); }
  // The static counter gives each server its own subfolder: smtp1, smtp2 and so on. The
  // certificate name picks a matching pair, so "wrongname" uses wrongname.pem and wrongname.key.
  // auth chooses what the server offers: login, plain or none.
  static std::unique_ptr<SmtpPeer> StartServer(const std::string& certificate, const std::string& auth = "login") {
    static int serial = 0;
    return std::make_unique<SmtpPeer>(temp_->path() / ("smtp" + std::to_string(++serial)),
                                      Certificates() / (certificate + ".pem"), Certificates() / (certificate + ".key"),
                                      kUser, kPassword, auth);
  }
  // extraCaFile lets the mailer trust the test CA that signed server.pem. Tests clear it or point
  // it elsewhere to check refusals.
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
    // The attachment's name is the same as the subject.
    message.attachment = wb::MailAttachment{"valmir_rayon_noyabr.stat", attachment};
    return message;
  }
  // A fixed seed, so the 910000-byte attachment is the same on every run.
  static std::string RandomBytes(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
  }

  static inline std::unique_ptr<testing_peers::PeerFolder> temp_;
};

TEST_F(SmtpMailerTest, OneAuthenticatedMessagePerSendWithEverythingInIt) {
  const auto peer = StartServer("server");
  const std::string data = RandomBytes(910000);
  const MailMessage message = Message(data);

  SmtpMailer mailer;
  // The same mailer object sends twice; each Send must give one complete session and one message,
  // so two arrive.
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
    // The priority headers (urgent, X-Priority 2) are part of the expected message, checked here
    // on both sends.
    EXPECT_EQ(m.at("priority"), "urgent");
    EXPECT_EQ(m.at("x_priority"), "2");
    EXPECT_EQ(m.at("content_type"), "multipart/mixed");
    EXPECT_EQ(m.at("parts"), "2");
    EXPECT_EQ(m.at("attachments"), "1");
    EXPECT_EQ(m.at("defects"), "0");
    EXPECT_EQ(m.at("body_charset"), "windows-1251");
    EXPECT_EQ(m.at("body_encoding"), "quoted-printable");
    EXPECT_EQ(m.at("attachment_name"), "valmir_rayon_noyabr.stat");
    // The body comes back with the line break as CRLF. The run of '=' signs, the high bytes and
    // the line starting with '.' must all survive quoted-printable and the SMTP data phase, and so
    // must the trailing space.
    EXPECT_EQ(mail.body, "Avtomatik gonderme.  Vahid shebekeden v.100 " + std::string(90, '=') + " \xC7\xFD.\r\n.end ");
    EXPECT_TRUE(mail.attachment == data) << "the attachment differs";
    // The password is sent during login only; it must not appear anywhere in the message as
    // stored.
    EXPECT_EQ(mail.raw.find(kPassword), std::string::npos);
  }
}

// Each case breaks one thing in a working setup. Delivery must not happen, and the error must not
// quote the password.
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
    // With no extra CA file, only the system's trust is used, and it does not know the test CA.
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
  // A CA file that cannot be read must end the send with an error.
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

// With WhenOffered, the mailer logs in with LOGIN only when the server offers it. A refused login
// then stops the send. With only PLAIN, or no AUTH at all, the message goes unauthenticated, so
// the password is never checked.
TEST_F(SmtpMailerTest, TheBackupChannelLogsInOnlyWhenTheServerOffersLogin) {
  struct Case {
    const char* what;
    std::string auth;
    std::string password;
    bool arrives;
    std::string authenticated;
  };
  const Case cases[] = {
      {"LOGIN offered", "login", kPassword, true, "1"},
      {"LOGIN offered, wrong password: no send without the login", "login", "907Xombiq", false, ""},
      {"only PLAIN offered", "plain", kPassword, true, "0"},
      {"only PLAIN offered, the password does not matter", "plain", "907Xombiq", true, "0"},
      {"no AUTH", "none", kPassword, true, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto peer = StartServer("server", c.auth);
    MailServer server = Server(*peer);
    server.login = wb::MailLogin::WhenOffered;
    server.password = c.password;
    const auto sent = SmtpMailer().Send(server, Message("data"));
    EXPECT_EQ(sent.ok, c.arrives) << sent.error << "\n" << peer->Log();
    const auto received = peer->Messages();
    ASSERT_EQ(received.size(), c.arrives ? 1u : 0u);
    if (!c.arrives) {
      // rfind with position 0 checks that the error starts with "Login denied".
      EXPECT_EQ(sent.error.rfind("Login denied", 0), 0u) << sent.error;
      continue;
    }
    EXPECT_EQ(received[0].meta.at("authenticated"), c.authenticated);
    // An unauthenticated message has an empty mechanism.
    EXPECT_EQ(received[0].meta.at("mechanism"), c.authenticated == "1" ? "LOGIN" : "");
    EXPECT_EQ(received[0].meta.at("mail_from"), kUser);
    EXPECT_EQ(received[0].attachment, "data");
  }
}

// server.login is left as Server() sets it. Here a server that lists AUTH without LOGIN gets
// nothing, and only a server with no AUTH at all receives an unauthenticated message.
TEST_F(SmtpMailerTest, TheOrganisationChannelLogsInWheneverTheServerListsAuth) {
  // Only PLAIN offered: the send is refused before anything goes out.
  const auto plain = StartServer("server", "plain");
  const auto refused = SmtpMailer().Send(Server(*plain), Message("data"));
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error.rfind("Login denied", 0), 0u) << refused.error;
  EXPECT_TRUE(plain->Messages().empty());

  // No AUTH listed at all: the message goes without authentication.
  const auto none = StartServer("server", "none");
  const auto sent = SmtpMailer().Send(Server(*none), Message("data"));
  ASSERT_TRUE(sent.ok) << sent.error;
  const auto received = none->Messages();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].meta.at("authenticated"), "0");
}

// The stalled server never answers. With a 1 s timeout, each login mode must fail with libcurl's
// timeout text and not wait forever.
TEST_F(SmtpMailerTest, AServerThatNeverAnswersEndsInTheTimeOut) {
  testing_peers::StalledServer stalled;
  MailServer server;
  server.host = "127.0.0.1";
  server.port = stalled.port();
  server.user = kUser;
  server.password = kPassword;
  server.timeout = std::chrono::seconds(1);
  for (const auto login : {wb::MailLogin::Always, wb::MailLogin::WhenOffered}) {
    server.login = login;
    const auto sent = SmtpMailer().Send(server, Message("data"));
    EXPECT_FALSE(sent.ok);
    EXPECT_EQ(sent.error.rfind("Timeout was reached: ", 0), 0u) << sent.error;
    EXPECT_EQ(stalled.Connections(), 1);  // no second try
  }
}

}  // namespace
