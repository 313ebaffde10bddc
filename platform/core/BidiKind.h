#pragma once

#include <cstdint>

// What a character means to BidiIsolate: text that can reorder what surrounds it (right-to-left
// letters, Arabic digits, directional embeddings and overrides), an isolate's opener or closer,
// a paragraph's end, or none of these.
enum class BidiKind : std::uint8_t { Neutral, Reorders, Opens, Closes, Paragraph };

BidiKind BidiKindOf(char32_t Character);
