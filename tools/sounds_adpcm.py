"""IMA ADPCM WAV files: four bits a sample, a quarter of 16-bit PCM's size.

SDL's own WAV loader decodes them (the desktop's and the browser's SDL_mixer
both load sounds through it). Every block starts from the exact sample it
holds, so an error never runs on past one block. The audio is padded to whole
blocks and a "fact" chunk gives the true number of samples, which the game's
sound device tells SDL to keep to: a loop's length stays exact."""

import struct

BLOCK = 512  # bytes per block, mono: 1017 samples
SAMPLES_PER_BLOCK = 1 + (BLOCK - 4) * 2

STEPS = [
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88, 97,
    107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724, 796,
    876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871,
    5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385,
    24623, 27086, 29794, 32767]
INDEX_MOVE = [-1, -1, -1, -1, 2, 4, 6, 8]


def encode_block(pcm, start, index):
    """One block of `pcm` (ints) from `start`: its bytes and the step index it ends on."""
    first = pcm[start] if start < len(pcm) else 0
    out = bytearray(struct.pack("<hBB", first, index, 0))
    predicted = first
    nibbles = []
    for i in range(start + 1, start + SAMPLES_PER_BLOCK):
        target = pcm[i] if i < len(pcm) else 0
        step = STEPS[index]
        diff = target - predicted
        code = 8 if diff < 0 else 0
        diff = abs(diff)
        # The decoder's own sum, so the encoder tracks exactly what it hears.
        delta = step >> 3
        if diff >= step:
            code |= 4
            diff -= step
            delta += step
        if diff >= step >> 1:
            code |= 2
            diff -= step >> 1
            delta += step >> 1
        if diff >= step >> 2:
            code |= 1
            delta += step >> 2
        predicted = max(-32768, min(32767, predicted - delta if code & 8 else predicted + delta))
        index = max(0, min(88, index + INDEX_MOVE[code & 7]))
        nibbles.append(code)
    for k in range(0, len(nibbles), 2):
        out.append(nibbles[k] | nibbles[k + 1] << 4)
    return bytes(out), index


def wav_bytes(samples, rate):
    """A mono IMA ADPCM WAV file of `samples` (floats in -1..1)."""
    pcm = [int(round(max(-1.0, min(1.0, v)) * 32767)) for v in samples]
    blocks, index = [], 0
    for start in range(0, max(1, len(pcm)), SAMPLES_PER_BLOCK):
        data, index = encode_block(pcm, start, index)
        blocks.append(data)
    data = b"".join(blocks)
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, rate, rate * BLOCK // SAMPLES_PER_BLOCK, BLOCK, 4, 2,
                      SAMPLES_PER_BLOCK)
    fact = struct.pack("<I", len(pcm))
    body = (b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<I", len(fact)) + fact
            + b"data" + struct.pack("<I", len(data)) + data)
    return b"RIFF" + struct.pack("<I", len(body)) + body
