#include "fixed_format.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace quvex::io {
namespace {

using u64 = std::uint64_t;

constexpr u64 kTenTo[] = {1ULL,
                          10ULL,
                          100ULL,
                          1000ULL,
                          10000ULL,
                          100000ULL,
                          1000000ULL,
                          10000000ULL,
                          100000000ULL,
                          1000000000ULL,
                          10000000000ULL,
                          100000000000ULL,
                          1000000000000ULL,
                          10000000000000ULL,
                          100000000000000ULL,
                          1000000000000000ULL,
                          10000000000000000ULL,
                          100000000000000000ULL,
                          1000000000000000000ULL,
                          10000000000000000000ULL};
// More significant digits than this go the slow way (no field here uses them).
constexpr int kMostDigits = 15;

char* stars(char* out, int width) {
    if (width <= 0) return out;
    std::memset(out, '*', static_cast<std::size_t>(width));
    return out + width;
}

// `text` right-aligned in the field, or asterisks when it is too long.
inline char* rightAligned(char* out, const char* text, std::size_t length, int width) {
    if (width <= 0) return out;
    if (length > static_cast<std::size_t>(width)) return stars(out, width);
    const std::size_t count = static_cast<std::size_t>(width) - length;
    blanks(out, count);
    copyShort(out + count, text, length);
    return out + width;
}

constexpr char kDigitPairs[] = "00010203040506070809"
                               "10111213141516171819"
                               "20212223242526272829"
                               "30313233343536373839"
                               "40414243444546474849"
                               "50515253545556575859"
                               "60616263646566676869"
                               "70717273747576777879"
                               "80818283848586878889"
                               "90919293949596979899";

// How many decimal digits `n` has (none for 0).
inline int decimalDigits(u64 n) {
    // bit width × log10 2 is the count or one less.
    const int guess = (std::bit_width(n | 1) * 1233) >> 12;
    return guess + 1 - static_cast<int>(n < kTenTo[guess]);
}

// Decimal digits of `n` written backwards, ending at `end`, at least
// `minDigits` of them (zero-filled); gives their start. The caller makes room
// for 20 digits or minDigits, whichever is more.
char* digitsBackwards(char* end, u64 n, int minDigits = 1) {
    char* const stop = end - minDigits;
    while (n >= 100) {
        const u64 pair = n % 100;
        n /= 100;
        end -= 2;
        std::memcpy(end, kDigitPairs + 2 * pair, 2);
    }
    if (n >= 10) {
        end -= 2;
        std::memcpy(end, kDigitPairs + 2 * n, 2);
    } else {
        *--end = static_cast<char>('0' + n);
    }
    while (end > stop)
        *--end = '0';
    return end;
}

// The last D digits of `n` and a point before them, written backwards ending
// at `end`; `n` keeps the digits before the point. Gives the point's place.
template <int D>
char* decimalsBackwards(char* end, u64& n) {
    const u64 whole = n / kTenTo[D];
    char* p = digitsBackwards(end, n - whole * kTenTo[D], D);
    *--p = '.';
    n = whole;
    return p;
}

__extension__ typedef unsigned __int128 u128;

// 5^k, exact, for k up to 27.
constexpr u64 kFiveTo[] = {1ULL,
                           5ULL,
                           25ULL,
                           125ULL,
                           625ULL,
                           3125ULL,
                           15625ULL,
                           78125ULL,
                           390625ULL,
                           1953125ULL,
                           9765625ULL,
                           48828125ULL,
                           244140625ULL,
                           1220703125ULL,
                           6103515625ULL,
                           30517578125ULL,
                           152587890625ULL,
                           762939453125ULL,
                           3814697265625ULL,
                           19073486328125ULL,
                           95367431640625ULL,
                           476837158203125ULL,
                           2384185791015625ULL,
                           11920928955078125ULL,
                           59604644775390625ULL,
                           298023223876953125ULL,
                           1490116119384765625ULL,
                           7450580596923828125ULL};
constexpr int kMostPowers = 27;
// Results from here on are left to the library (no field comes near them).
constexpr u64 kWholeLimit = 1ULL << 62;

// Which side of one half the fraction rem/den lies on: -1 below, 0 on, +1 above.
template <typename T>
int sideOfHalf(T rem, T den) {
    // rem < den, so 2·rem cannot overflow when den < 2^(bits-1).
    const T twice = rem << 1;
    return twice < den ? -1 : twice == den ? 0 : 1;
}

// a·10^k for a finite a ≥ 0: its integer part and the side of one half its
// fraction lies on, in exact integer arithmetic on the binary value
// a = m·2^e. False when |k| or the result is out of this routine's reach.
bool scaleExactly(double a, int k, u64& whole, int& half) {
    if (k > kMostPowers || k < -kMostPowers) return false;
    u64 bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    u64 m = bits & ((1ULL << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        m |= 1ULL << 52;
        e = biased - 1075;
    }
    if (m == 0) {
        whole = 0;
        half = -1;
        return true;
    }
    if (k >= 0) {
        // a·10^k = m·5^k · 2^(e+k); m·5^k < 2^116.
        const u128 p = static_cast<u128>(m) * kFiveTo[k];
        const int shift = e + k;
        if (shift >= 0) {
            if (shift >= 62 || (p >> (62 - shift)) != 0) return false;
            whole = static_cast<u64>(p << shift);
            half = -1;
            return true;
        }
        const int s = -shift;
        if (s >= 117) { // p < 2^116: below one half
            whole = 0;
            half = -1;
            return true;
        }
        const u128 w = p >> s;
        if (w >= kWholeLimit) return false;
        whole = static_cast<u64>(w);
        const u128 rem = p - (w << s);
        const u128 halfOne = static_cast<u128>(1) << (s - 1);
        half = rem < halfOne ? -1 : rem == halfOne ? 0 : 1;
        return true;
    }
    // a / 10^j = m·2^(e−j) / 5^j.
    const int j = -k;
    const u64 five = kFiveTo[j];
    const int shift = e - j;
    if (shift >= 0) {
        if (shift > 64) return false;
        const u128 num = static_cast<u128>(m) << shift;
        const u128 w = num / five;
        if (w >= kWholeLimit) return false;
        whole = static_cast<u64>(w);
        half = sideOfHalf<u128>(num - w * five, five);
        return true;
    }
    const int s = -shift;
    if (s > 64) { // a quotient below 2^53 / 2^64: below one half
        whole = 0;
        half = -1;
        return true;
    }
    const u128 den = static_cast<u128>(five) << s;
    if ((den >> 63) == 0) {
        // The common case: both fit a machine word.
        const u64 d = static_cast<u64>(den);
        whole = m / d;
        half = sideOfHalf<u64>(m - whole * d, d);
        return true;
    }
    // den ≥ 2^63 > m: no integer part.
    whole = 0;
    half = sideOfHalf<u128>(m, den);
    return true;
}

constexpr double kPowerOf10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
constexpr int kSplitPowers = 7;

// The rounding error of q = RN(a·10^k), for 0 <= k <= 7: a splits into a high
// part of 26 significant bits and a low part of 27; each times 10^k (24 bits at
// most) is exact, and Fast2Sum gives the error of their rounded sum q.
inline double productError(double a, int k, double q) {
    u64 bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    bits &= ~((1ULL << 27) - 1);
    double high = 0.0;
    std::memcpy(&high, &bits, sizeof high);
    const double low = a - high;
    const double p = kPowerOf10[k];
    const double hp = high * p, lp = low * p;
    return lp - (q - hp);
}

// a·10^k rounded to the nearest integer, exact ties to even; `wholeOut` gets
// the integer part (which may be one too large when the exact product lies
// just below a whole number: the callers' range checks then fall back).
//
// For 0 <= k <= 7, the common case here, one rounded product q = a·10^k
// decides: the exact product is q + err with |err| <= ulp(q)/2, and while
// q < 2^52 its fraction f is a multiple of ulp(q), so f − 1/2 has the side of
// the exact fraction whenever it is not zero. Only f = 1/2 needs err itself.
inline bool roundScaled(double a, int k, u64& rounded, u64* wholeOut = nullptr) {
    u64 whole = 0;
    u64 up = 0;
    if (k >= 0 && k <= kSplitPowers) {
        const double q = a * kPowerOf10[k];
        if (!(q < 0x1p52)) return false;
        // q < 2^52 fits a signed word: one conversion each way.
        const std::int64_t truncated = static_cast<std::int64_t>(q);
        const double fraction = q - static_cast<double>(truncated);
        whole = static_cast<u64>(truncated);
        if (fraction == 0.5) {
            const double err = productError(a, k, q);
            up = static_cast<u64>(err > 0.0) | (static_cast<u64>(err == 0.0) & whole & 1);
        } else {
            // Without a branch: the side of one half is anybody's guess.
            up = static_cast<u64>(fraction > 0.5);
        }
    } else {
        int half = 0;
        if (!scaleExactly(a, k, whole, half)) return false;
        up = static_cast<u64>(half > 0) | (static_cast<u64>(half == 0) & whole & 1);
    }
    if (wholeOut) *wholeOut = whole;
    rounded = whole + up;
    return true;
}

// a > 0 as 0.D1...Dd × 10^exponent with d significant digits rounded exactly.
bool significantDigits(double a, int d, u64& digits, int& exponent) {
    if (d < 1 || d > kMostDigits) return false;
    // a in [2^b, 2^(b+1)).
    u64 bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    int b = static_cast<int>(bits >> 52) - 1023;
    if (b == -1023) { // subnormal
        std::frexp(a, &b);
        --b;
    }
    // 10^(e-1) <= a < 10^e for e = floor(b·log10 2) + 1 or one more
    // (78913 / 2^18 is log10 2 closely enough for every binary exponent).
    int e = ((b * 78913) >> 18) + 1;
    for (int attempt = 0; attempt < 4; ++attempt) {
        u64 whole = 0, n = 0;
        if (!roundScaled(a, d - e, n, &whole)) return false;
        if (whole >= kTenTo[d]) {
            ++e;
            continue;
        }
        if (whole < kTenTo[d - 1]) {
            --e;
            continue;
        }
        // 0.999..95 rounds up to 0.100..0 of the next decade.
        if (n == kTenTo[d]) {
            n = kTenTo[d - 1];
            ++e;
        }
        digits = n;
        exponent = e;
        return true;
    }
    return false;
}

// Extreme E fields (beyond the exact integer routine) through the library's
// shortest-exact scientific form.
bool significantDigitsSlow(double a, int d, char* out, int& exponent) {
    char sci[64];
    const auto end = std::to_chars(sci, sci + sizeof sci, a, std::chars_format::scientific, d - 1);
    const char* p = sci;
    int written = 0;
    for (; p < end.ptr && *p != 'e'; ++p)
        if (*p != '.' && written < d) out[written++] = *p;
    for (; written < d; ++written)
        out[written] = '0';
    int parsed = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end.ptr, parsed);
    exponent = parsed + 1;
    return true;
}

} // namespace

char* putI(char* out, long long value, int width, int minDigits) {
    if (width <= 0) return out;
    char text[64];
    char* const end = text + sizeof text;
    const bool negative = value < 0;
    const u64 magnitude = negative ? 0 - static_cast<u64>(value) : static_cast<u64>(value);
    char* p = digitsBackwards(end, magnitude, minDigits < 32 ? minDigits : 32);
    if (negative) *--p = '-';
    return rightAligned(out, p, static_cast<std::size_t>(end - p), width);
}

char* putF(char* out, double value, int width, int decimals) {
    if (width <= 0) return out;
    const double a = std::fabs(value);
    // Values far beyond any field width need no formatting at all.
    if (!(a < 1e300) || decimals < 0) return stars(out, width);
    u64 rounded = 0;
    if (roundScaled(a, decimals, rounded)) {
        // Written from the right end of the field: the decimals, the point,
        // at least one digit before it, the sign.
        int digits = decimalDigits(rounded);
        if (digits <= decimals) digits = decimals + 1;
        const bool negative = std::signbit(value);
        const int length = negative + digits + (decimals > 0);
        if (length > width) return stars(out, width);
        blanks(out, static_cast<std::size_t>(width - length));
        char* p = out + width;
        switch (decimals) {
        case 0:
            break;
        case 1:
            p = decimalsBackwards<1>(p, rounded);
            break;
        case 2:
            p = decimalsBackwards<2>(p, rounded);
            break;
        case 3:
            p = decimalsBackwards<3>(p, rounded);
            break;
        case 4:
            p = decimalsBackwards<4>(p, rounded);
            break;
        default:
            for (int i = 0; i < decimals; ++i) {
                *--p = static_cast<char>('0' + rounded % 10);
                rounded /= 10;
            }
            *--p = '.';
        }
        p = digitsBackwards(p, rounded, digits - decimals);
        if (negative) p[-1] = '-';
        return out + width;
    }
    char text[400];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (end.ec != std::errc()) return stars(out, width);
    return rightAligned(out, text, static_cast<std::size_t>(end.ptr - text), width);
}

char* putE(char* out, double value, int width, int decimals) {
    if (width <= 0) return out;
    if (!std::isfinite(value) || decimals < 0 || decimals > 40) return stars(out, width);
    char text[64];
    std::size_t length = 0;
    if (std::signbit(value)) text[length++] = '-';
    text[length++] = '0';
    text[length++] = '.';
    int exponent = 0;
    if (value == 0.0 || decimals == 0) {
        // No significant digit to show: 0. followed by zeros (a non-zero value
        // keeps the exponent of its one rounded digit).
        for (int i = 0; i < decimals; ++i)
            text[length++] = '0';
        if (value != 0.0) {
            char one[2];
            significantDigitsSlow(std::fabs(value), 1, one, exponent);
        }
    } else {
        u64 digits = 0;
        if (significantDigits(std::fabs(value), decimals, digits, exponent))
            digitsBackwards(text + length + static_cast<std::size_t>(decimals), digits, decimals);
        else
            significantDigitsSlow(std::fabs(value), decimals, text + length, exponent);
        length += static_cast<std::size_t>(decimals);
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // Three-digit exponents give up the letter, as fixed-field output does.
    if (magnitude <= 99) {
        text[length++] = 'E';
        text[length++] = exponent < 0 ? '-' : '+';
        std::memcpy(text + length, kDigitPairs + 2 * magnitude, 2);
        length += 2;
    } else {
        text[length++] = exponent < 0 ? '-' : '+';
        text[length++] = static_cast<char>('0' + magnitude / 100);
        std::memcpy(text + length, kDigitPairs + 2 * (magnitude % 100), 2);
        length += 2;
    }
    if (length == static_cast<std::size_t>(width) + 1) {
        // One column short: the leading 0 goes.
        const std::size_t zero = text[0] == '-' ? 1 : 0;
        std::memmove(text + zero, text + zero + 1, length - zero - 1);
        --length;
    }
    return rightAligned(out, text, length, width);
}

char* putA(char* out, std::string_view text, int width) {
    if (width <= 0) return out;
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t n = text.size() < w ? text.size() : w;
    if (n > 0) std::memcpy(out, text.data(), n);
    std::memset(out + n, ' ', w - n);
    return out + w;
}

char* Line::roomOnHeap(std::size_t n) {
    if (!spilled_) {
        spill_.assign(inline_, size_);
        spilled_ = true;
    }
    spill_.resize(size_ + n);
    char* at = spill_.data() + size_;
    size_ += n;
    return at;
}

void Line::copyFrom(const Line& other) {
    size_ = other.size_;
    spilled_ = other.spilled_;
    if (spilled_)
        spill_ = other.spill_;
    else if (size_ > 0)
        std::memcpy(inline_, other.inline_, size_);
}

std::string fieldI(long long value, int width, int minDigits) {
    return Line().i(value, width, minDigits).str();
}

std::string fieldF(double value, int width, int decimals) {
    return Line().f(value, width, decimals).str();
}

std::string fieldE(double value, int width, int decimals) {
    return Line().e(value, width, decimals).str();
}

std::string fieldA(std::string_view text, int width) {
    return Line().a(text, width).str();
}

} // namespace quvex::io
