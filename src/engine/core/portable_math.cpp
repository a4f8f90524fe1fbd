#include "engine/core/portable_math.h"

#include <cmath>
#include <limits>

namespace engine::portable {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi/2 in three parts, the first two with trailing zero bits, so that k times
// each is exact for the k a game's angles give (Cody and Waite's reduction).
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624879595063154e-21;
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;

// sin and cos on [-pi/4, pi/4]: Taylor series, Horner's rule; the first
// term left out is below 1e-17 there.
double sinNear(double r) {
    const double z = r * r;
    double p = 1.0 / 1307674368000.0;  // 1/15!
    p = p * -z + 1.0 / 6227020800.0;
    p = p * -z + 1.0 / 39916800.0;
    p = p * -z + 1.0 / 362880.0;
    p = p * -z + 1.0 / 5040.0;
    p = p * -z + 1.0 / 120.0;
    p = p * -z + 1.0 / 6.0;
    return r - r * z * p;
}

double cosNear(double r) {
    const double z = r * r;
    double p = 1.0 / 20922789888000.0;  // 1/16!
    p = p * -z + 1.0 / 87178291200.0;
    p = p * -z + 1.0 / 479001600.0;
    p = p * -z + 1.0 / 3628800.0;
    p = p * -z + 1.0 / 40320.0;
    p = p * -z + 1.0 / 720.0;
    p = p * -z + 1.0 / 24.0;
    p = p * -z + 1.0 / 2.0;
    return 1.0 - z * p;
}

// x = r + k pi/2 with |r| <= pi/4 (a little more for huge x); the quarter
// turn k modulo 4.
int reduce(double x, double& r) {
    const double k = std::floor(x * kTwoOverPi + 0.5);
    r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    const double quarter = std::fmod(k, 4.0);
    return static_cast<int>(quarter < 0 ? quarter + 4.0 : quarter);
}

// atan on [0, 1].
double atanUnit(double t) {
    // Above tan(pi/12), atan(t) = pi/6 + atan((t sqrt3 - 1) / (sqrt3 + t)),
    // which leaves |u| <= tan(pi/12) for the series.
    constexpr double kTanPi12 = 2.67949192431122706473e-01;
    constexpr double kPiOver6 = 5.23598775598298815658e-01;
    double base = 0.0;
    double u = t;
    if (t > kTanPi12) {
        const double root3 = std::sqrt(3.0);
        u = (t * root3 - 1.0) / (root3 + t);
        base = kPiOver6;
    }
    const double z = u * u;
    double p = 0.0;
    for (int n = 14; n >= 1; --n) p = p * -z + 1.0 / (2 * n + 1);
    return base + (u - u * z * p);
}

}  // namespace

double sin(double x) {
    if (!std::isfinite(x)) return kNan;
    if (x == 0.0) return x;  // keeps -0
    double r = 0;
    switch (reduce(x, r)) {
        case 0:
            return sinNear(r);
        case 1:
            return cosNear(r);
        case 2:
            return -sinNear(r);
        default:
            return -cosNear(r);
    }
}

double cos(double x) {
    if (!std::isfinite(x)) return kNan;
    double r = 0;
    switch (reduce(x, r)) {
        case 0:
            return cosNear(r);
        case 1:
            return -sinNear(r);
        case 2:
            return -cosNear(r);
        default:
            return sinNear(r);
    }
}

double atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return kNan;
    const bool negY = std::signbit(y);
    const double ay = std::fabs(y), ax = std::fabs(x);
    double a;
    if (ay == 0.0) {
        a = std::signbit(x) ? kPi : 0.0;
    } else if (ax == 0.0) {
        a = kHalfPi;
    } else if (std::isinf(ax) || std::isinf(ay)) {
        if (std::isinf(ax) && std::isinf(ay))
            a = kPi / 4;
        else
            a = std::isinf(ay) ? kHalfPi : 0.0;
        if (std::signbit(x)) a = kPi - a;
    } else {
        // First the angle of (|x|, |y|), then its quadrant.
        a = ay <= ax ? atanUnit(ay / ax) : kHalfPi - atanUnit(ax / ay);
        if (std::signbit(x)) a = kPi - a;
    }
    return negY ? -a : a;
}

double exp(double x) {
    if (std::isnan(x)) return x;
    if (x > 709.8) return std::numeric_limits<double>::infinity();
    if (x < -745.2) return 0.0;
    // x = k ln2 + r, |r| <= ln2 / 2; e^x = 2^k e^r, e^r by its Taylor series
    // to r^14 (the rest below 1e-17).
    const double k = std::floor(x * kInvLn2 + 0.5);
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;
    double factorial = 87178291200.0;  // 14!
    double p = 1.0 / factorial;
    for (int n = 14; n >= 1; --n) {
        factorial /= n;  // exact: (n-1)!
        p = p * r + 1.0 / factorial;
    }
    return std::ldexp(p, static_cast<int>(k));
}

double log(double x) {
    if (std::isnan(x) || x < 0.0) return kNan;
    if (x == 0.0) return -std::numeric_limits<double>::infinity();
    if (std::isinf(x)) return x;
    // x = m 2^e with m in [sqrt(1/2), sqrt(2)); log m = 2 atanh((m-1)/(m+1)).
    int e = 0;
    double m = std::frexp(x, &e);
    if (m < 0.70710678118654752440) {
        m *= 2.0;
        --e;
    }
    const double f = (m - 1.0) / (m + 1.0);
    const double z = f * f;
    double p = 0.0;
    for (int n = 12; n >= 1; --n) p = p * z + 1.0 / (2 * n + 1);
    const double logM = 2.0 * f + 2.0 * f * z * p;
    return (e * kLn2Hi + logM) + e * kLn2Lo;
}

double pow(double x, double y) {
    if (y == 0.0 || x == 1.0) return 1.0;
    if (std::isnan(x) || std::isnan(y)) return kNan;
    const bool whole = std::floor(y) == y;
    const bool odd = whole && std::fabs(y) < 9007199254740992.0 && std::fmod(y, 2.0) != 0.0;
    if (x == 0.0) {
        const double r = y < 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return odd && std::signbit(x) ? -r : r;
    }
    if (x < 0.0 && !whole) return kNan;
    const double ax = std::fabs(x);
    double r;
    if (std::isinf(y)) {
        r = ax == 1.0 ? 1.0 : (ax > 1.0) == (y > 0) ? y * y : 0.0;
        return r;
    }
    if (std::isinf(ax)) {
        r = y > 0 ? ax : 0.0;
    } else if (whole && std::fabs(y) <= 64.0) {
        // Small whole powers by squaring: exact where the result fits.
        auto n = static_cast<long>(std::fabs(y));
        double base = ax;
        r = 1.0;
        while (n > 0) {
            if (n & 1) r *= base;
            base *= base;
            n >>= 1;
        }
        if (y < 0) r = 1.0 / r;
    } else {
        r = exp(y * log(ax));
    }
    return x < 0.0 && odd ? -r : r;
}

double asin(double x) {
    if (std::isnan(x) || x < -1.0 || x > 1.0) return kNan;
    return atan2(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

glm::quat angleAxis(float radians, const glm::vec3& axis) {
    const float half = radians * 0.5f;
    const float s = sin(half);
    return glm::quat(cos(half), axis.x * s, axis.y * s, axis.z * s);
}

glm::vec3 eulerAngles(const glm::quat& q) {
    // The same expressions as glm's, in float as there.
    const float py = 2.0f * (q.y * q.z + q.w * q.x);
    const float px = q.w * q.w - q.x * q.x - q.y * q.y + q.z * q.z;
    constexpr float eps = std::numeric_limits<float>::epsilon();
    const float pitch =
        std::fabs(px) <= eps && std::fabs(py) <= eps ? 2.0f * atan2(q.x, q.w) : atan2(py, px);
    const float sinYaw = glm::clamp(-2.0f * (q.x * q.z - q.w * q.y), -1.0f, 1.0f);
    const auto yaw = static_cast<float>(asin(static_cast<double>(sinYaw)));
    const float roll =
        atan2(2.0f * (q.x * q.y + q.w * q.z), q.w * q.w + q.x * q.x - q.y * q.y - q.z * q.z);
    return {pitch, yaw, roll};
}

}  // namespace engine::portable
