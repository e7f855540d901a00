/*
 * Computes 16-byte digests over 32-bit or 64-bit words and keeps them as hex text. The templates
 * hold the whole algorithm for both context types, and only the bit counter has its own overloads
 * per type. A context goes through init, then update as often as needed, then final. CMD5 runs
 * that sequence through digestText for a whole text, and storeDigest turns the bytes into hex.
 */
#include "module/util/CMD5.h"

#include <cstdio>
#include <cstring>

namespace {

// Left rotation per step: one row per round of 16 steps, each row repeating its four amounts.
constexpr int kShifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                             5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                             4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                             6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// floor(abs(sin(i + 1)) * 2^32), the additive constants of RFC 1321.
constexpr uint32_t kConstants[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// One routine for both word widths: with 32-bit words this is RFC 1321; with 64-bit words the
// NOTs set the upper halves and the rotation lets upper bits into the low half, which is the variant.
template <typename Word>
void transform(Word state[4], const unsigned char block[64])
{
    // Words are read low byte first whatever the machine's byte order: bytes 01 02 03 04 become
    // 0x04030201. Each byte is widened before its shift, so the upper half of a 64-bit word starts
    // at zero.
    Word words[16];
    for (int i = 0; i < 16; ++i)
        words[i] = static_cast<Word>(block[i * 4]) | static_cast<Word>(block[i * 4 + 1]) << 8
                   | static_cast<Word>(block[i * 4 + 2]) << 16 | static_cast<Word>(block[i * 4 + 3]) << 24;

    Word a = state[0], b = state[1], c = state[2], d = state[3];
    for (int step = 0; step < 64; ++step) {
        Word mixed;
        int index;
        if (step < 16) {
            mixed = (b & c) | (~b & d);
            index = step;
        } else if (step < 32) {
            mixed = (b & d) | (c & ~d);
            // The factors 5, 3 and 7 are odd, so every round uses each of the 16 words exactly
            // once. Step 17 gives 86 % 16, word 6.
            index = (5 * step + 1) % 16;
        } else if (step < 48) {
            mixed = b ^ c ^ d;
            index = (3 * step + 5) % 16;
        } else {
            mixed = c ^ (b | ~d);
            index = (7 * step) % 16;
        }
        const Word sum = a + mixed + words[index] + static_cast<Word>(kConstants[step]);
        const int shift = kShifts[step];
        // The 32 stays for both widths. With 64-bit words and a shift of 7, bit 32 of the sum
        // moves down to bit 7 as well as up to bit 39; using the word's own width here would
        // change the wide digest.
        const Word rotated = (sum << shift) | (sum >> (32 - shift));
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

template <typename Context>
void init(Context* context)
{
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
    context->count[0] = 0;
    context->count[1] = 0;
    std::memset(context->buffer, 0, sizeof context->buffer);
}

// The bit count as one 64-bit number: the two count words of the 32-bit context, or the first one of the wide context.
uint64_t bitCount(const MD5_CTX* context)
{
    return static_cast<uint64_t>(context->count[1]) << 32 | context->count[0];
}

uint64_t bitCount(const MD5_CTX_64* context)
{
    return context->count[0];
}

void addBits(MD5_CTX* context, uint64_t bits)
{
    // Adding in 64 bits carries into the high word: a low word of 0xfffffff8 plus 16 bits leaves 8
    // there and adds 1 to the high one.
    const uint64_t total = bitCount(context) + bits;
    context->count[0] = static_cast<uint32_t>(total);
    context->count[1] = static_cast<uint32_t>(total >> 32);
}

void addBits(MD5_CTX_64* context, uint64_t bits)
{
    context->count[0] += bits;
}

template <typename Context>
void update(Context* context, const unsigned char* input, unsigned int length)
{
    // The fill level of the buffer is not stored but derived from the bit count, so it must be
    // read before addBits. A count of 560 bits is 70 bytes, so 6 are waiting.
    unsigned int used = static_cast<unsigned int>((bitCount(context) >> 3) & 63);
    addBits(context, static_cast<uint64_t>(length) << 3);
    unsigned int offset = 0;
    if (used > 0) {
        // Tops the buffer up to one block at most: with 60 bytes waiting and 10 arriving, 4 are
        // taken here and 6 go on below.
        const unsigned int take = length < 64 - used ? length : 64 - used;
        std::memcpy(context->buffer + used, input, take);
        used += take;
        offset = take;
        if (used < 64)
            return;
        transform(context->state, context->buffer);
    }
    for (; offset + 64 <= length; offset += 64)
        transform(context->state, input + offset);
    // The buffer holds nothing pending at this point, so the remaining 0 to 63 bytes go to its
    // start.
    std::memcpy(context->buffer, input + offset, length - offset);
}

template <typename Context>
void finish(unsigned char digest[16], Context* context)
{
    // Taken before the padding, because the updates below count their own bytes as well.
    const uint64_t bits = bitCount(context);
    unsigned char lengthField[8];
    for (int i = 0; i < 8; ++i)
        lengthField[i] = static_cast<unsigned char>(bits >> (8 * i));
    const unsigned int used = static_cast<unsigned int>((bits >> 3) & 63);
    // Fills up to 56 bytes modulo 64, which leaves 8 for the length. At least one byte is needed
    // for the 0x80 mark: 55 used bytes take 1, but 56 take 64 and spill into another block.
    const unsigned int padding = used < 56 ? 56 - used : 120 - used;
    static const unsigned char kPadding[64] = {0x80};
    update(context, kPadding, padding);
    // These 8 bytes complete the block, so update transforms it and the state is final before it
    // is read.
    update(context, lengthField, 8);
    for (int i = 0; i < 4; ++i)
        for (int byte = 0; byte < 4; ++byte)
            digest[i * 4 + byte] = static_cast<unsigned char>(context->state[i] >> (8 * byte));
    // The start values are wiped too, so the context needs another init before it is reused.
    std::memset(context, 0, sizeof *context);
}

// Runs one set of routines over a zero-terminated text.
template <typename Context>
void digestText(const char* text, unsigned char digest[16], void (*initRoutine)(Context*),
                void (*updateRoutine)(Context*, const unsigned char*, unsigned int),
                void (*finalRoutine)(unsigned char[16], Context*))
{
    Context context;
    initRoutine(&context);
    // The length ends at the first zero byte. The text must not be null; storeDigest checks that
    // first.
    updateRoutine(&context, reinterpret_cast<const unsigned char*>(text), static_cast<unsigned int>(std::strlen(text)));
    finalRoutine(digest, &context);
}

} // namespace

void MD5Init(MD5_CTX* context) { init(context); }
void MD5Update(MD5_CTX* context, const unsigned char* input, unsigned int length) { update(context, input, length); }
void MD5Final(unsigned char digest[16], MD5_CTX* context) { finish(digest, context); }

void MD5Init_32_(MD5_CTX* context) { MD5Init(context); }
void MD5Update_32_(MD5_CTX* context, const unsigned char* input, unsigned int length) { MD5Update(context, input, length); }
void MD5Final_32_(unsigned char digest[16], MD5_CTX* context) { MD5Final(digest, context); }

void MD5Init_64_(MD5_CTX_64* context) { init(context); }
void MD5Update_64_(MD5_CTX_64* context, const unsigned char* input, unsigned int length) { update(context, input, length); }
void MD5Final_64_(unsigned char digest[16], MD5_CTX_64* context) { finish(digest, context); }

CMD5::CMD5(const char* plainText)
{
    setPlainText(plainText);
}

bool CMD5::setPlainText(const char* plainText)
{
    // The lambda captures nothing, so it converts to the plain function pointer that storeDigest
    // takes.
    return storeDigest(plainText, [](const char* text, unsigned char digest[16]) {
        digestText<MD5_CTX>(text, digest, MD5Init, MD5Update, MD5Final);
    });
}

bool CMD5::setPlainText_32_(const char* plainText)
{
    return storeDigest(plainText, [](const char* text, unsigned char digest[16]) {
        digestText<MD5_CTX>(text, digest, MD5Init_32_, MD5Update_32_, MD5Final_32_);
    });
}

bool CMD5::setPlainText_64_(const char* plainText)
{
    return storeDigest(plainText, [](const char* text, unsigned char digest[16]) {
        digestText<MD5_CTX_64>(text, digest, MD5Init_64_, MD5Update_64_, MD5Final_64_);
    });
}

bool CMD5::storeDigest(const char* plainText, void (*compute)(const char*, unsigned char[16]))
{
    // Returns before anything changes, so a digest from an earlier text stays readable.
    if (!plainText)
        return false;
    _plainText = plainText;
    compute(plainText, _digest);
    // The size 3 is two digits and a zero. Each pass overwrites the zero of the one before, and
    // the last lands in _hex[32], hence the 33 characters.
    for (int i = 0; i < 16; ++i)
        std::snprintf(_hex + i * 2, 3, "%02x", _digest[i]);
    _hasDigest = true;
    return true;
}

const char* CMD5::getMD5Digest() const
{
    // The pointer leads into this object, so a later text replaces the characters it shows.
    return _hasDigest ? _hex : nullptr;
}
