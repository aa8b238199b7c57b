"""Deterministic JSON: keys sorted, numbers rounded to 4 decimals (whole ones written
as integers), short lists and objects on one line for readable diffs."""
import json

WIDTH = 100


def clean(value):
    if isinstance(value, float):
        value = round(value, 4) + 0.0
        return int(value) if value.is_integer() else value
    if isinstance(value, (list, tuple)):
        return [clean(v) for v in value]
    if isinstance(value, dict):
        return {k: clean(v) for k, v in value.items()}
    return value


def _dumps(value, indent):
    flat = json.dumps(value, ensure_ascii=False, sort_keys=True)
    if len(flat) + indent <= WIDTH or not isinstance(value, (list, dict)) or not value:
        return flat
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, list):
        items = [inner + _dumps(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    items = [inner + json.dumps(k, ensure_ascii=False) + ": " + _dumps(value[k], indent + 2)
             for k in sorted(value)]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def dumps(value):
    return _dumps(clean(value), 0) + "\n"
