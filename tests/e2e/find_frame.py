"""Looks in a screenshot (binary PPM) for the diagram's frame: two white horizontal
edges as long as the frame is wide, as far apart as it is high, at some integer scale."""
import sys

FRAME_WIDTH = 502 - 137 + 1
FRAME_HEIGHT = 419 - 60
WHITE = b"\xff\xff\xff"


def read_ppm(path):
    data = open(path, "rb").read()
    fields, position = [], 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    assert fields[0] == b"P6", fields
    width, height, maxval = int(fields[1]), int(fields[2]), int(fields[3])
    pixels = data[position + 1:]
    if maxval > 255:  # two bytes a sample: keep the high ones
        pixels = pixels[0::2]
    return width, height, pixels


def longest_white_runs(width, height, pixels):
    """For each row, the start and length of its longest run of white pixels."""
    runs = []
    for y in range(height):
        row = pixels[3 * width * y:3 * width * (y + 1)]
        best, best_start, start = 0, 0, None
        for x in range(width + 1):
            white = x < width and row[3 * x:3 * x + 3] == WHITE
            if white and start is None:
                start = x
            elif not white and start is not None:
                if x - start > best:
                    best, best_start = x - start, start
                start = None
        runs.append((best_start, best))
    return runs


def main():
    width, height, pixels = read_ppm(sys.argv[1])
    runs = longest_white_runs(width, height, pixels)
    for scale in range(1, 5):
        for y, (x, length) in enumerate(runs):
            if length < FRAME_WIDTH * scale:
                continue
            bottom = y + FRAME_HEIGHT * scale
            if bottom < height and runs[bottom][1] >= FRAME_WIDTH * scale:
                print(f"frame found at scale {scale}, top edge at y = {y}")
                return 0
    print("no frame found", file=sys.stderr)
    return 1


sys.exit(main())
