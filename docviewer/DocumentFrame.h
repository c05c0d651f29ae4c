// Builds a document block from a document file's bytes; used by the build
// step that embeds the document and by tests that need small documents.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DocumentBlock.h"

namespace docviewer {

struct FramedDocument {
    std::vector<uint8_t> bytes;
    DocumentBlock block;  // points into bytes: do not copy a FramedDocument
    FramedDocument() = default;
    FramedDocument(const FramedDocument&) = delete;
    FramedDocument& operator=(const FramedDocument&) = delete;
};

// The document's last line gets a CR LF if it lacks one, then the final
// empty line is added. Fails (error set) when the block would not fit the
// 16-bit positions.
bool FrameDocument(const std::vector<uint8_t>& document, FramedDocument& out, std::string& error);

}  // namespace docviewer
