/*
 * Checks the rules that tie a model hub address to a cached file: which addresses are accepted,
 * where the file lies on disk, and which size and SHA-256 the hub's headers vouch for. An address
 * becomes a HubFile, which gives both the hub address and the path in the cache folder. The header
 * checks matter because a value that is wrongly accepted would make a good download look bad, or
 * the reverse. The tests work on plain values and need neither network nor files.
 */
#include "cache/hub_files.h"

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace sonavela::cache {
namespace {

TEST(HubFiles, OnlyModelFilesOfTheHubAreTaken) {
  // An accepted path has the host, owner, model, "resolve", a revision and then one to four parts:
  // 1/2/3/4.bin passes and 1/2/3/4/5.bin does not. Parts that could leave the folder or mean
  // something else to a file system, such as "..", "c:.json" or a backslash, are refused, and so
  // are percent escapes.
  const struct {
    const char* path;
    const char* address;  // empty when refused
  } cases[] = {
      {"huggingface.co/Xenova/whisper-tiny/resolve/main/config.json", "/Xenova/whisper-tiny/resolve/main/config.json"},
      {"huggingface.co/onnx-community/whisper-base/resolve/main/onnx/decoder_model_merged_q4.onnx",
       "/onnx-community/whisper-base/resolve/main/onnx/decoder_model_merged_q4.onnx"},
      {"HuggingFace.co/Xenova/modnet/resolve/0a1b2c/onnx/model.onnx", "/Xenova/modnet/resolve/0a1b2c/onnx/model.onnx"},
      {"huggingface.co/a/b/resolve/main/1/2/3/4.bin", "/a/b/resolve/main/1/2/3/4.bin"},
      // other hosts, even under the hub's name or with its name inside
      {"example.com/Xenova/whisper-tiny/resolve/main/config.json", ""},
      {"cdn-lfs.huggingface.co/Xenova/whisper-tiny/resolve/main/config.json", ""},
      {"huggingface.co.example.com/Xenova/whisper-tiny/resolve/main/config.json", ""},
      {"127.0.0.1/Xenova/whisper-tiny/resolve/main/config.json", ""},
      {"", ""},
      // other shapes
      {"huggingface.co/Xenova/whisper-tiny/raw/main/config.json", ""},
      {"huggingface.co/Xenova/whisper-tiny/resolve/main", ""},
      {"huggingface.co/Xenova/whisper-tiny/resolve/main/", ""},
      {"huggingface.co/api/models/Xenova/whisper-tiny", ""},
      {"huggingface.co/a/b/resolve/main/1/2/3/4/5.bin", ""},
      {"huggingface.co/Xenova//resolve/main/config.json", ""},
      {"huggingface.co/Xenova/whisper-tiny/resolve/main/../../../etc/passwd", ""},
      {"huggingface.co/Xenova/whisper-tiny/resolve/main/.git/config", ""},
      {"huggingface.co/Xenova/whisper-tiny/resolve/main/a\\b.json", ""},
      {"huggingface.co/Xenova/whisper-tiny/resolve/main/c:.json", ""},
      {"huggingface.co/Xenova/whisper-tiny/resolve/main/con fig.json", ""},
      {"huggingface.co/Xenova/whisper-tiny/resolve/main/%2e%2e", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const HubRequest asked = hubFileFor(c.path);
    EXPECT_EQ(asked.file ? asked.file->address() : "", c.address);
    // Exactly one of the two is set: a file, or the reason for refusing it.
    EXPECT_EQ(asked.refusal.empty(), asked.file.has_value());
    // The host comes out in lower case even when asked for as "HuggingFace.co", so both spellings
    // share one cached file.
    if (asked.file) EXPECT_EQ(asked.file->host, "huggingface.co");
  }
  EXPECT_EQ(hubFileFor("example.com/a/b/resolve/main/c.json").refusal,
            "Only files of the model hub go through the model cache, not from example.com");
}

TEST(HubFiles, CachedFilesLieUnderTheFolderOneFolderPerPart) {
  const HubFile file = *hubFileFor("huggingface.co/Xenova/whisper-tiny/resolve/main/onnx/encoder.onnx").file;
  EXPECT_EQ(cachedFilePath("/data/models", file, '/'),
            "/data/models/huggingface.co/Xenova/whisper-tiny/resolve/main/onnx/encoder.onnx");
  // The separator is an argument, so the Windows layout can be checked on any system.
  EXPECT_EQ(cachedFilePath("C:\\Users\\a\\Sonavela\\models", file, '\\'),
            "C:\\Users\\a\\Sonavela\\models\\huggingface.co\\Xenova\\whisper-tiny\\resolve\\main\\onnx\\encoder.onnx");
  EXPECT_EQ(downloadingFilePath("/data/models/x.onnx"), "/data/models/x.onnx.download");
}

TEST(HubFiles, TheHashIsTheHubsSha256AndNothingElse) {
  const std::string sha = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
  const std::string upper = "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08";
  // Only 64 hex digits count, with or without plain quotes, and they come out in lower case. A
  // 40-digit id, a weak tag starting with W/, a "g" among the digits or a 65th digit gives no hash
  // at all, not a shortened one.
  const struct {
    HeaderList headers;
    std::string expected;  // empty: none vouched for
  } cases[] = {
      {{{"X-Linked-Etag", "\"" + sha + "\""}}, sha},
      {{{"x-linked-etag", upper}}, sha},
      {{{"ETag", "\"" + sha + "\""}}, sha},
      {{{"X-Linked-Etag", "\"" + sha + "\""}, {"ETag", "\"0123\""}}, sha},
      {{{"ETag", "\"a94a8fe5ccb19ba61c4c0873d391e987982fbbd3\""}}, ""},  // a git object id
      {{{"ETag", "W/\"" + sha + "\""}}, ""},
      {{{"ETag", "\"" + sha.substr(1) + "g\""}}, ""},
      {{{"ETag", "\"" + sha + "0\""}}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> vouched = vouchedSha256(c.headers);
    EXPECT_EQ(vouched.value_or(""), c.expected) << (c.headers.empty() ? "" : c.headers.front().second);
  }
}

TEST(HubFiles, TheSizeIsTheHubsLinkedSizeElseTheFilesLength) {
  // In the first case the hub's own Content-Length of 1200 is not the file's size, so
  // X-Linked-Size must win. An unreadable linked size falls back to the file's length, and a
  // length with a sign or trailing words counts as unknown.
  const struct {
    HeaderList hub, file;
    std::optional<std::uint64_t> expected;
  } cases[] = {
      {{{"X-Linked-Size", "40000000"}, {"Content-Length", "1200"}}, {{"Content-Length", "40000000"}}, 40000000},
      {{}, {{"Content-Length", "321"}}, 321},
      {{{"X-Linked-Size", "many"}}, {{"Content-Length", "321"}}, 321},
      {{}, {{"Content-Length", "-1"}}, std::nullopt},
      {{}, {{"Content-Length", "12 bytes"}}, std::nullopt},
      {{}, {}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(vouchedSize(c.hub, c.file), c.expected);
}

TEST(HubFiles, TheSystemsSha256GivesTheKnownDigestsInPieces) {
  platform::Sha256 empty;
  // The digest of no input at all, which an empty file would have.
  EXPECT_EQ(empty.hex(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  platform::Sha256 pieces;
  // The pieces join to "abc", a standard test input. The empty piece in the middle must change
  // nothing.
  for (const char* piece : {"a", "", "bc"}) pieces.add(piece);
  EXPECT_EQ(pieces.hex(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(HubFiles, CachedFilesKeepTheTypesTheLibraryReads) {
  EXPECT_EQ(cachedContentType("config.json"), "application/json; charset=utf-8");
  EXPECT_EQ(cachedContentType("merges.txt"), "text/plain; charset=utf-8");
  // A type that is not known by its ending is sent as plain bytes.
  EXPECT_EQ(cachedContentType("model_quantized.onnx"), "application/octet-stream");
}

}  // namespace
}  // namespace sonavela::cache
