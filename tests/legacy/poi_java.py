"""The java command with Apache POI's jars (Debian's libapache-poi-java) on its class path, for the
tests that compare a heading with POI's reading."""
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
