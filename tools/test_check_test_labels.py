#!/usr/bin/env python3
"""The label check names a test with no tier label, with two, or with a label
that is no tier, and passes tests with one tier each."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_test_labels  # noqa: E402


def listing(*tests):
    """ctest's json-v1 answer for tests given as (name, labels or None)."""
    entries = []
    for name, labels in tests:
        properties = [{"name": "WORKING_DIRECTORY", "value": "/tmp"}]
        if labels is not None:
            properties.append({"name": "LABELS", "value": labels})
        entries.append({"name": name, "command": ["true"], "properties": properties})
    return {"kind": "ctestInfo", "version": {"major": 1, "minor": 0}, "tests": entries}


class LabelCheckTest(unittest.TestCase):
    def test_one_tier_each_passes(self):
        tests = [(f"t.{tier}", [tier]) for tier in check_test_labels.TIERS]
        self.assertEqual(check_test_labels.problems(listing(*tests)), [])

    def test_faults_are_named_by_test(self):
        cases = [
            (None, "no tier label"),
            ([], "no tier label"),
            (["slow"], "labels that are no tier: slow"),
            (["unit", "integration"], "2 tier labels"),
            (["unit", "slow"], "labels that are no tier: slow"),
        ]
        for labels, expected in cases:
            with self.subTest(labels=labels):
                found = check_test_labels.problems(listing(("a.test", labels), ("b", ["unit"])))
                self.assertEqual(len(found), 1, found)
                self.assertTrue(found[0].startswith("a.test: "), found)
                self.assertIn(expected, found[0])


if __name__ == "__main__":
    unittest.main()
