"""For the tests that compare a heading with Apache POI's reading: the java command with POI's jars
(Debian's libapache-poi-java) on its class path, and the documents to compare."""
import os
import shutil

JAVA_DIR = "/usr/share/java"
POI_JARS = ["poi.jar", "poi-scratchpad.jar", "commons-collections4.jar", "commons-math3.jar", "commons-codec.jar",
            "commons-io.jar"]
SKIP = 77


def poi_java():
    """[java, "-cp", class path], or None (after saying so) when java or one of the jars is absent."""
    java = shutil.which("java")
    jars = [os.path.join(JAVA_DIR, jar) for jar in POI_JARS]
    if java is None or not all(os.path.exists(jar) for jar in jars):
        print("skipped: java or Apache POI (libapache-poi-java) is not installed")
        return None
    return [java, "-cp", ":".join(jars)]


def documents(fixtures, corpus, endings):
    """The files with those endings (any case) below the fixtures and, when it is there, the corpus,
    each folder's in sorted order."""
    folders = [fixtures]
    if os.path.isdir(corpus):
        folders.append(corpus)
    else:
        print("no corpus at %s: the fixtures alone are compared" % corpus)
    paths = []
    for top in folders:
        for folder, _, names in sorted(os.walk(top)):
            paths += [os.path.join(folder, name) for name in sorted(names) if name.lower().endswith(endings)]
    return paths
