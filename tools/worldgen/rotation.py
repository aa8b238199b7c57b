"""Rotations as the engine composes them (engine/core/MathTypes.cpp): Euler angles in
degrees applied about z, then x, then y (q = Ry * Rx * Rz), quaternions (w, x, y, z)."""
import math


def _axis(degrees, axis):
    half = math.radians(degrees) / 2
    s = math.sin(half)
    return (math.cos(half), axis[0] * s, axis[1] * s, axis[2] * s)


def multiply(a, b):
    aw, ax, ay, az = a
    bw, bx, by, bz = b
    return (aw * bw - ax * bx - ay * by - az * bz, aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx, aw * bz + ax * by - ay * bx + az * bw)


def from_euler(degrees):
    x, y, z = degrees
    return multiply(multiply(_axis(y, (0, 1, 0)), _axis(x, (1, 0, 0))), _axis(z, (0, 0, 1)))


def inverse(q):
    return (q[0], -q[1], -q[2], -q[3])


def rotate(q, v):
    p = multiply(multiply(q, (0.0,) + tuple(v)), inverse(q))
    return p[1:]


def to_euler(q):
    """Angles in [0, 360) that from_euler turns back into q (the engine's decomposition)."""
    w, x, y, z = q
    sin_x = max(-1.0, min(1.0, -2 * (y * z - w * x)))
    ax = math.asin(sin_x)
    if abs(sin_x) < 0.99999:
        ay = math.atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y))
        az = math.atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z))
    else:
        ay, az = math.atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z)), 0.0
    return tuple(math.degrees(a) % 360 for a in (ax, ay, az))


def forward(degrees):
    """The view direction of a camera at these angles: rotation x (0, 0, 1)."""
    return rotate(from_euler(degrees), (0, 0, 1))
