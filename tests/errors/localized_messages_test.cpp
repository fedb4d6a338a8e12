// Status messages from the per-language message files, with the English file and the built-in
// texts as fall-backs, read from a scratch message directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine_test_support.h"
#include "../io/loader_spy.h"
#include "errors/localized_messages.h"
#include "io/base/visa_binding.h"
#include "zor.h"

namespace zor::test {
namespace {

constexpr ViStatus kCode = ZOR_ERROR_UNRECOVERABLE_FAILURE;
const std::string kDecimal = std::to_string(kCode);  // -1074135040
// Header line that starts this code's record in a message file; the cases below take the line
// right after it as the message.
const std::string kHeader = "<qoerror code=\"" + kDecimal + "\">";
// Text given when no file supplies a message: 22 characters, so sizeof kBuiltIn is 23 with the
// terminator, the size the fall-back asks for.
constexpr char kBuiltIn[] = "Unrecoverable failure.";

using Files = std::vector<std::pair<std::string, std::string>>;  // language folder, content

class LocalizedMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    char scratch[] = "/tmp/zor-messages-XXXXXX";
    // A fatal failure in SetUp keeps the test body from running, so no test reads the configured
    // message directory when mkdtemp fails.
    ASSERT_NE(mkdtemp(scratch), nullptr);
    directory_ = scratch;
    // Every lookup now reads the scratch directory; TearDown passes nullptr to go back to the
    // configured one.
    messages::SetMessageDirectory(directory_.c_str());
    // Clears what is recorded for no session, so a later TakeErrorInfo(VI_NULL) sees only what the
    // tested call left.
    Zor_ClearErrorInfo(VI_NULL);
  }
  void TearDown() override {
    messages::SetMessageDirectory(nullptr);
    // Removes the scratch directory together with every language folder Install made in it.
    std::system(("rm -rf '" + directory_ + "'").c_str());
  }

  // Replaces every language file by `files`, or adds them under `base` when given.
  void Install(const Files& files, const std::string& base = "") {
    // With no base, the whole scratch directory is emptied first, so each table case starts with
    // exactly its own files; with a base, files are added beside what is already there.
    const std::string root = base.empty() ? directory_ : base;
    if (base.empty()) std::system(("rm -rf '" + directory_ + "'/*").c_str());
    for (const auto& [language, content] : files) {
      const std::string folder = root + "/" + language;
      // mkdir's result is ignored, so a folder that already exists is reused.
      mkdir(folder.c_str(), 0755);
      // Each language folder holds one file of this name; binary mode keeps the CR and NUL bytes
      // exactly as the cases wrote them.
      std::ofstream(folder + "/ZOR-errors.err", std::ios::binary) << content;
    }
  }

  // Returns what the 512-byte buffer holds after the call and, through result, its status. The
  // buffer starts empty, so a call that writes nothing reads back as "".
  std::string Message(ViStatus code, ViInt32 language, ViStatus* result = nullptr) {
    char buffer[512] = "";
    const ViStatus status = Zor_GetErrorMessageLocalized(code, language, sizeof buffer, buffer);
    if (result != nullptr) *result = status;
    return buffer;
  }

  std::string directory_;
};

struct Case {
  const char* name;
  Files files;
  ViInt32 language;
  std::string expected;
};

TEST_F(LocalizedMessages, TheLanguageFileThenEnglishThenTheBuiltInText) {
  const std::string german = kHeader + "\nFehler: Nicht behebbarer Fehler\n";
  const std::string english = kHeader + "\nError: English text\n";
  // Language numbers as these cases use them: 2 French, 3 German, 4 Japanese, 5 Korean, 6
  // ChineseS; 0, 1 and 7 read the English file. A German file without this code's header falls to
  // English, not to the built-in text.
  const std::vector<Case> cases = {
      {"German file", {{"German", german}, {"English", english}}, 3, "Nicht behebbarer Fehler"},
      {"no German file", {{"English", english}}, 3, "English text"},
      {"German file without the code", {{"German", "<qoerror code=\"1\">\nx\n"}, {"English", english}},
       3, "English text"},
      {"neither file", {}, 3, kBuiltIn},
      {"French", {{"French", kHeader + "\nfr\n"}}, 2, "fr"},
      {"Japanese", {{"Japanese", kHeader + "\nja\n"}}, 4, "ja"},
      {"Korean", {{"Korean", kHeader + "\nko\n"}}, 5, "ko"},
      {"Simplified Chinese", {{"ChineseS", kHeader + "\nzh\n"}}, 6, "zh"},
      {"language 0 is English", {{"English", english}}, 0, "English text"},
      {"language 1 is English", {{"English", english}}, 1, "English text"},
      {"language 7 is English", {{"English", english}}, 7, "English text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Install empties the directory before every case, so no file from an earlier case can answer.
    Install(c.files);
    ViStatus result = -1;
    EXPECT_EQ(Message(kCode, c.language, &result), c.expected);
    // Falling back to English or to the built-in text still gives status 0.
    EXPECT_EQ(result, 0);
  }
}

// Each file holds the code's header followed by the given lines; the language is English.
TEST_F(LocalizedMessages, MessageLinesAndMalformedFiles) {
  // Longer than a line read at once but below 511 characters, so substr(0, 511) keeps all 400 and
  // the expected status stays 0.
  const std::string longText(400, 'm');
  const std::vector<Case> cases = {
      {"label, colon and hex note", {{"English", kHeader + "\nERR_X: (Hex 0xBFFA0000)  The text \n"}}, 1,
       "The text"},
      {"hex note at the start", {{"English", kHeader + "\n(Hex 0xBFFA0000) Plain\n"}}, 1, "Plain"},
      {"no colon: the trimmed line", {{"English", kHeader + "\n   Whole line, no label \t\n"}}, 1,
       "Whole line, no label"},
      {"only the first colon counts", {{"English", kHeader + "\nA: B: C\n"}}, 1, "B: C"},
      {"CRLF line ends", {{"English", kHeader + "\r\nLabel: Windows text\r\n"}}, 1, "Windows text"},
      {"no final newline", {{"English", kHeader + "\nLast line"}}, 1, "Last line"},
      {"trailing text after the code", {{"English", "<qoerror code=\"" + kDecimal + "\" lang=\"en\">\nok\n"}}, 1,
       "ok"},
      {"white space before the number", {{"English", "<qoerror code=\"  " + kDecimal + "\">\nok\n"}}, 1, "ok"},
      {"any white space between the words", {{"English", "<qoerror\t  code=\"" + kDecimal + "\">\nok\n"}}, 1,
       "ok"},
      {"a message line longer than a line buffer", {{"English", kHeader + "\n" + longText + "\n"}}, 1,
       longText.substr(0, 511)},
      {"a long line before the header", {{"English", std::string(600, 'x') + "\n" + kHeader + "\nok\n"}},
       1, "ok"},
      {"other codes first", {{"English", "<qoerror code=\"5\">\nfive\n" + kHeader + "\nmine\n"}}, 1, "mine"},
      // Malformed: the built-in text.
      {"missing header", {{"English", "Just a message\n"}}, 1, kBuiltIn},
      {"header without message line", {{"English", kHeader + "\n"}}, 1, kBuiltIn},
      {"header as the last line without newline", {{"English", kHeader}}, 1, kBuiltIn},
      {"empty message line", {{"English", kHeader + "\n\nnext\n"}}, 1, kBuiltIn},
      {"only the first matching header counts", {{"English", kHeader + "\n  \n" + kHeader + "\nsecond\n"}},
       1, kBuiltIn},
      {"a label and nothing after it", {{"English", kHeader + "\nLabel:   \n"}}, 1, kBuiltIn},
      {"a hex note that never closes", {{"English", kHeader + "\nE: (Hex 0xBFFA0000 text\n"}}, 1,
       kBuiltIn},
      {"non-numeric code", {{"English", "<qoerror code=\"abc\">\nno\n"}}, 1, kBuiltIn},
      {"code written unsigned", {{"English", "<qoerror code=\"3220832256\">\nno\n"}}, 1, kBuiltIn},
      {"code beyond 64 bits", {{"English", "<qoerror code=\"99999999999999999999999\">\nno\n"}}, 1,
       kBuiltIn},
      {"header not at the line start", {{"English", " " + kHeader + "\nno\n"}}, 1, kBuiltIn},
      {"header split by a long line", {{"English", std::string(250, 'x') + kHeader + "\nno\n"}}, 1,
       kBuiltIn},
      {"empty file", {{"English", ""}}, 1, kBuiltIn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Install(c.files);
    ViStatus result = 0;
    EXPECT_EQ(Message(kCode, c.language, &result), c.expected);
    // A text of up to 511 characters fits the 512-byte buffer with its terminator and gives 0; a
    // longer one would give its length plus one. Every case here is at most 400, so each expects
    // 0.
    EXPECT_EQ(result, c.expected.size() > 511 ? static_cast<ViStatus>(c.expected.size() + 1) : 0);
  }
  // A long message comes back whole with a negative size.
  Install({{"English", kHeader + "\n" + longText + "\n"}});
  // Sized exactly to the text plus its terminator, the room that a size of -1 lets the call fill
  // without a limit.
  std::vector<char> whole(longText.size() + 1, '\0');
  EXPECT_EQ(Zor_GetErrorMessageLocalized(kCode, 1, -1, whole.data()), VI_SUCCESS);
  EXPECT_EQ(std::string(whole.data()), longText);
}

// A NUL inside a message line damages it: the line carries no message and the next source
// answers, so the size query and the copy always describe the same text.
TEST_F(LocalizedMessages, AMessageLineWithANulGivesTheNextSource) {
  // std::string(1, '\0') puts a real NUL byte into the line; string concatenation keeps it because
  // lengths are counted, not found by strlen.
  const std::string damaged = kHeader + "\nLabel: ab" + std::string(1, '\0') + "cdefg\n";
  const std::vector<Case> cases = {
      {"English line", {{"English", damaged}}, 1, kBuiltIn},
      {"French line, English file intact", {{"French", damaged}, {"English", kHeader + "\nEnglish text\n"}}, 2,
       "English text"},
      {"NUL before the colon", {{"English", kHeader + "\nLab" + std::string(1, '\0') + "el: text\n"}}, 1,
       kBuiltIn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Install(c.files);
    // The size query, with size 0 and no buffer, runs before the copy, as a caller sizing its
    // buffer would run it.
    const ViStatus needed = Zor_GetErrorMessageLocalized(kCode, c.language, 0, nullptr);
    ViStatus result = -1;
    const std::string copied = Message(kCode, c.language, &result);
    EXPECT_EQ(copied, c.expected);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(needed, static_cast<ViStatus>(copied.size() + 1)) << "the size query counts the copied text";
  }
}

TEST_F(LocalizedMessages, AFileThatIsADirectoryGivesNoMessage) {
  Install({});
  mkdir((directory_ + "/English").c_str(), 0755);
  // A directory stands where the English file should be; the lookup gets no message from it and
  // falls back to the built-in text.
  mkdir((directory_ + "/English/ZOR-errors.err").c_str(), 0755);
  EXPECT_EQ(Message(kCode, 1), kBuiltIn);
}

TEST_F(LocalizedMessages, ACodeNobodyKnowsGivesTheUnknownTextWithoutAWarning) {
  Install({});
  ViStatus result = -1;
  // The fake VISA library answers with its own description unless told it knows nothing.
  ASSERT_EQ(visa::BindVisa(), VI_SUCCESS);
  ASSERT_NE(LoadedFakeVisa(), nullptr);
  // With this answer the fake gives no description, so no source knows 0xBFFA7777.
  LoadedFakeVisa()->result[FAKE_VISA_STATUS_DESC] = ViStatus(0xBFFF0000);
  EXPECT_EQ(Message(static_cast<ViStatus>(0xBFFA7777), 1, &result), "Unknown status code");
  // The localized call answers VI_SUCCESS here, not the VI_WARN_UNKNOWN_STATUS that
  // Zor_GetErrorMessage gives for such a code.
  EXPECT_EQ(result, VI_SUCCESS);
  // Puts the fake's answer back, because the loaded library stays loaded for later tests in the
  // process.
  LoadedFakeVisa()->result[FAKE_VISA_STATUS_DESC] = VI_SUCCESS;
}

TEST_F(LocalizedMessages, TheBufferRule) {
  const std::string text = "A message of thirty characters";  // 30 characters
  ASSERT_EQ(text.size(), 30u);
  Install({{"English", kHeader + "\n" + text + "\n"}});
  char buffer[64];
  struct SizeCase {
    ViInt32 size;
    ViStatus result;
    std::string held;
  };
  // The text needs 31 bytes. Size 10 holds 9 characters and the terminator and returns 31; size 31
  // fits exactly and returns 0; size 30 drops the last character; -1 copies everything; size 1
  // holds only the terminator.
  for (const SizeCase& c : {SizeCase{10, 31, text.substr(0, 9)}, SizeCase{31, 0, text},
                            SizeCase{30, 31, text.substr(0, 29)}, SizeCase{-1, 0, text},
                            SizeCase{1, 31, ""}}) {
    SCOPED_TRACE(c.size);
    // The '#' fill marks every byte the call leaves untouched, so the check below sees any write
    // past the terminator.
    std::fill(std::begin(buffer), std::end(buffer), '#');
    EXPECT_EQ(Zor_GetErrorMessageLocalized(kCode, 1, c.size, buffer), c.result);
    EXPECT_EQ(std::string(buffer), c.held);
    EXPECT_EQ(buffer[c.held.size() + 1], '#') << "nothing written past the terminator";
  }
  // A size of 0 only asks for the size, with or without a buffer; a positive size with no buffer
  // is refused.
  EXPECT_EQ(Zor_GetErrorMessageLocalized(kCode, 1, 0, nullptr), 31);
  EXPECT_EQ(Zor_GetErrorMessageLocalized(kCode, 1, 0, buffer), 31);
  EXPECT_EQ(Zor_GetErrorMessageLocalized(kCode, 1, 5, nullptr), ZOR_ERROR_INVALID_PARAMETER);
  // The built-in fall-back follows the same rule.
  Install({});
  EXPECT_EQ(Zor_GetErrorMessageLocalized(kCode, 1, 0, nullptr),
            static_cast<ViStatus>(sizeof kBuiltIn));
  // Size 5 holds the first 4 characters and the terminator; the status is the 23 bytes the full
  // text needs.
  EXPECT_EQ(Zor_GetErrorMessageLocalized(kCode, 1, 5, buffer), static_cast<ViStatus>(sizeof kBuiltIn));
  EXPECT_STREQ(buffer, "Unre");
  // Neither a buffer that is too short nor the fall-back records error info.
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, VI_SUCCESS) << "nothing is recorded";
}

// A path of more than 260 characters names no file, even when the file exists.
TEST_F(LocalizedMessages, PathsBeyondTheLimitNameNoFile) {
  // The file lies 23 characters below base ("/English/ZOR-errors.err"): padding 230 gives a
  // 253-character path, which is found; 245 gives 268, which is past 260 and ends in the built-in
  // text.
  for (const auto& [padding, expected] :
       {std::pair<size_t, std::string>{230, "found"}, std::pair<size_t, std::string>{245, kBuiltIn}}) {
    SCOPED_TRACE(padding);
    std::string base = directory_ + "/";
    // mkdtemp keeps its template's 24 characters, so the base starts at 25 and is filled with 'd's
    // up to exactly padding characters.
    base += std::string(padding - base.size(), 'd');
    ASSERT_EQ(base.size(), padding);
    // Empties the scratch directory, which still holds the padded folder of the previous
    // iteration.
    Install({});
    ASSERT_EQ(mkdir(base.c_str(), 0755), 0);
    Install({{"English", kHeader + "\nfound\n"}}, base);
    messages::SetMessageDirectory(base.c_str());
    EXPECT_EQ(Message(kCode, 1), expected);
    messages::SetMessageDirectory(directory_.c_str());
  }
}

// This test has no fixture, so it sets the process-wide directory itself and ends on nullptr,
// which brings back ZOR_MESSAGE_DIR.
TEST(LocalizedMessageDirectory, IsTheConfiguredOneUnlessReplaced) {
  EXPECT_STREQ(messages::MessageDirectory(), ZOR_MESSAGE_DIR);
  messages::SetMessageDirectory("/elsewhere");
  EXPECT_STREQ(messages::MessageDirectory(), "/elsewhere");
  messages::SetMessageDirectory(nullptr);
  EXPECT_STREQ(messages::MessageDirectory(), ZOR_MESSAGE_DIR);
}

TEST(LocalizedErrorMessage, IsNotSupported) {
  for (ViInt32 value : {0, 1, -1, 0x7FFFFFFF}) {
    // Every argument value, the negative and the largest included, gets the same not-supported
    // status.
    EXPECT_EQ(Zor_GetLocalizedErrorMessage(value, value, value), ZOR_ERROR_NOT_SUPPORTED);
  }
}

}  // namespace
}  // namespace zor::test
