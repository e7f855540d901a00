#pragma once
// MD5 digests as hex texts: standard MD5 (RFC 1321) and the wide-word variant that account passwords use.

#include <cstdint>

/// Working state of standard MD5.
struct MD5_CTX {
    uint32_t state[4];
    uint32_t count[2]; // bit count, low word first
    unsigned char buffer[64];
};

/// Working state of the wide-word variant: every word widened to 64 bits.
struct MD5_CTX_64 {
    uint64_t state[4];
    uint64_t count[2];
    unsigned char buffer[64];
};

/// Starts a standard digest.
void MD5Init(MD5_CTX* context);
/// Absorbs bytes.
void MD5Update(MD5_CTX* context, const unsigned char* input, unsigned int length);
/// Pads, writes the 16-byte digest and wipes the context.
void MD5Final(unsigned char digest[16], MD5_CTX* context);

/// The same as MD5Init.
void MD5Init_32_(MD5_CTX* context);
/// The same as MD5Update.
void MD5Update_32_(MD5_CTX* context, const unsigned char* input, unsigned int length);
/// The same as MD5Final.
void MD5Final_32_(unsigned char digest[16], MD5_CTX* context);

/// Starts a wide-word digest: MD5's steps on unmasked 64-bit words, whose result differs from MD5.
void MD5Init_64_(MD5_CTX_64* context);
/// Absorbs bytes into a wide-word digest.
void MD5Update_64_(MD5_CTX_64* context, const unsigned char* input, unsigned int length);
/// Pads, writes the low 32 bits of each state word as the 16-byte digest and wipes the context.
void MD5Final_64_(unsigned char digest[16], MD5_CTX_64* context);

/// One digest of a zero-terminated text, kept as 32 lower-case hex characters.
class CMD5 {
public:
    /// No text and no digest yet.
    CMD5() = default;
    /// Computes the standard digest of the text at once.
    explicit CMD5(const char* plainText);

    /// Computes the standard MD5 digest of the text; false (and no digest) for a null text.
    bool setPlainText(const char* plainText);
    /// The same digest through the `_32_` routines.
    bool setPlainText_32_(const char* plainText);
    /// The wide-word digest of the text.
    bool setPlainText_64_(const char* plainText);

    /// The hex digest, or null when no text was set; valid while this object lives.
    const char* getMD5Digest() const;

private:
    /// Keeps the text, computes its digest with the routine and writes the hex text; false for a null text.
    bool storeDigest(const char* plainText, void (*compute)(const char*, unsigned char[16]));

    const char* _plainText = nullptr;
    unsigned char _digest[16] = {};
    char _hex[33] = {};
    bool _hasDigest = false;
};
