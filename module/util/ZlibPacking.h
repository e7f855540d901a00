#pragma once
// zlib packing of save sections: zlib's one-call compress and uncompress with the source first.

namespace qv {

/// Packs the source at zlib's default level into the destination. The destination length holds the
/// capacity on entry (at least compressBound of the source length) and the bytes written on return.
/// Answers zlib's code: 0 success, -5 destination too small, -4 out of memory.
int zcompress(const unsigned char* source, unsigned long sourceLength, unsigned char* destination,
              unsigned long* destinationLength);

/// Unpacks zlib data into the destination; the destination length is the capacity on entry and the
/// bytes written on return. Answers 0 success, -5 destination too small, -3 not valid zlib data, -4 out of memory.
int zdecompress(const unsigned char* source, unsigned long sourceLength, unsigned char* destination,
                unsigned long* destinationLength);

} // namespace qv
