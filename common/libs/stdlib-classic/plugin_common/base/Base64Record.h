#pragma once

// A binary record as unpadded Base64 text (RFC 4648 alphabet) and back, for
// the host's text descriptors. The caller sizes `out`: 4 * (length / 3) plus
// 0, 2 or 3 characters for encoding; 3 * (length / 4) plus 0, 0, 1 or 2
// bytes for decoding. Nothing else is written (no padding, no NUL).
void EncodeBase64(char* out, const char* data, unsigned long length);
// Characters outside the alphabet count as zero bits.
void DecodeBase64(char* out, const char* text, unsigned long length);
