// Detached Ed25519 signatures made by openssl and checked by the programs' key.
#include "workbench/net/signature.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "testing/peers.h"
#include "testing/temp_folder.h"

namespace {

using testing_fakes::TempFolder;
using testing_peers::ReadText;
using wb::net::PublicKey;

// One folder of keys and files, made once for the whole suite and shared by every test in it;
// tests read from it, and one of them also writes changed.bin into it.
class SignatureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The fixture owns the folder through temp_, so TearDownTestSuite's reset is what deletes it
    // once all tests are done.
    temp_ = std::make_unique<TempFolder>();
    // With set -e, the first openssl or head command that fails stops the script with a non-zero
    // status. The script makes two Ed25519 key pairs and an RSA pair, plus a 100000-byte random
    // build, an empty file and a 100-byte file. Only build.bin and small.bin are signed, with
    // private.pem; -rawin signs the file's raw bytes, as Ed25519 needs.
    const std::string script =
        "set -e; cd '" + temp_->path().string() +
        "'\n"
        "openssl genpkey -algorithm ed25519 -out private.pem\n"
        "openssl pkey -in private.pem -pubout -out public.pem\n"
        "openssl genpkey -algorithm ed25519 -out other.pem\n"
        "openssl pkey -in other.pem -pubout -out other_public.pem\n"
        "openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out rsa.pem 2>/dev/null\n"
        "openssl pkey -in rsa.pem -pubout -out rsa_public.pem\n"
        "head -c 100000 /dev/urandom > build.bin\n"
        ": > empty.bin\n"
        "head -c 100 /dev/urandom > small.bin\n"
        "for f in build.bin small.bin; do openssl pkeyutl -sign -rawin -inkey private.pem -in $f -out $f.sig; done\n";
    // Throwing here fails the whole suite and shows the script's log, so no test runs against keys
    // that were never made.
    if (testing_peers::RunToEnd({"bash", "-c", script}, temp_->path() / "make.log") != 0)
      throw std::runtime_error("making the keys failed: " + ReadText(temp_->path() / "make.log"));
  }
  static void TearDownTestSuite() { temp_.reset(); }

  static std::filesystem::path File(const std::string& name) { return temp_->path() / name; }
  // Throws instead of returning nothing, so a key that cannot be read fails the test that asked
  // for it, with the loader's error text.
  static PublicKey Key(const std::string& name) {
    std::string error;
    auto key = PublicKey::FromPemFile(File(name), error);
    if (!key) throw std::runtime_error(error);
    return *key;
  }

  static inline std::unique_ptr<TempFolder> temp_;
};

TEST_F(SignatureTest, TheOrganisationsSignatureHolds) {
  const PublicKey key = Key("public.pem");
  // Both sizes are checked by both routes: VerifyFile reads from disk and reports why it failed,
  // while Verify takes the bytes already in memory.
  for (const std::string file : {"build.bin", "small.bin"}) {
    SCOPED_TRACE(file);
    std::string error;
    EXPECT_TRUE(key.VerifyFile(File(file), ReadText(File(file + ".sig")), error)) << error;
    EXPECT_TRUE(key.Verify(ReadText(File(file)), ReadText(File(file + ".sig"))));
  }
}

TEST_F(SignatureTest, AnythingElseIsRejected) {
  const std::string build = ReadText(File("build.bin"));
  const std::string signature = ReadText(File("build.bin.sig"));
  // An Ed25519 signature is 64 bytes; the "cut short" and "too long" cases below depend on this,
  // giving 63 and 65 bytes.
  ASSERT_EQ(signature.size(), 64u);
  std::string changed = build;
  // Flips the lowest bit of byte 50000, in the middle of the 100000-byte build.
  changed[50000] = static_cast<char>(changed[50000] ^ 1);
  std::string badSignature = signature;
  // Flips the top bit of one byte of the signature.
  badSignature[10] = static_cast<char>(badSignature[10] ^ 0x80);
  TempFolder::WriteAll(File("changed.bin"), changed);

  struct Case {
    const char* what;
    const char* key;
    std::string file;
    std::string signature;
  };
  // Each case is a good key, file and signature with exactly one thing changed. "an empty file"
  // pairs the build's signature with empty.bin, and missing.bin is never created.
  const std::vector<Case> cases = {
      {"one bit of the build changed", "public.pem", "changed.bin", signature},
      {"signature changed", "public.pem", "build.bin", badSignature},
      {"another key", "other_public.pem", "build.bin", signature},
      {"signature cut short", "public.pem", "build.bin", signature.substr(0, 63)},
      {"signature too long", "public.pem", "build.bin", signature + "x"},
      {"no signature", "public.pem", "build.bin", ""},
      {"signature of another file", "public.pem", "build.bin", ReadText(File("small.bin.sig"))},
      {"an empty file", "public.pem", "empty.bin", signature},
      {"no file", "public.pem", "missing.bin", signature},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(Key(c.key).VerifyFile(File(c.file), c.signature, error));
    // A rejection must also come with a reason, for the caller to log.
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(SignatureTest, OnlyAnEd25519PublicKeyIsTaken) {
  // These are refused: an RSA public key, an Ed25519 private key, bytes that are not PEM at all,
  // and a file that does not exist.
  for (const std::string file : {"rsa_public.pem", "private.pem", "build.bin", "missing.pem"}) {
    SCOPED_TRACE(file);
    std::string error;
    EXPECT_FALSE(PublicKey::FromPemFile(File(file), error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
