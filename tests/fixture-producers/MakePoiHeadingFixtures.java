// Writes the Apache POI presentations of tests/data whose first slide shows each way a heading is
// found (see tests/data/README.md):
//   java -cp /usr/share/java/poi.jar:/usr/share/java/poi-scratchpad.jar:/usr/share/java/commons-collections4.jar:\
//     /usr/share/java/commons-math3.jar:/usr/share/java/commons-codec.jar tests/fixture-producers/MakePoiHeadingFixtures.java tests/data
import java.awt.Rectangle;
import java.io.File;
import java.io.FileOutputStream;
import java.io.OutputStream;

import org.apache.poi.hslf.record.TextHeaderAtom;
import org.apache.poi.hslf.usermodel.HSLFGroupShape;
import org.apache.poi.hslf.usermodel.HSLFSlide;
import org.apache.poi.hslf.usermodel.HSLFSlideShow;
import org.apache.poi.hslf.usermodel.HSLFTextBox;
import org.apache.poi.sl.usermodel.Placeholder;

public class MakePoiHeadingFixtures {
  static HSLFTextBox textBox(HSLFSlide slide, String text, int top) {
    HSLFTextBox box = slide.createTextBox();
    box.setText(text);
    box.setAnchor(new Rectangle(54, top, 612, 40));
    return box;
  }

  static void write(HSLFSlideShow show, File dir, String name) throws Exception {
    try (OutputStream out = new FileOutputStream(new File(dir, name))) {
      show.write(out);
    }
  }

  public static void main(String[] args) throws Exception {
    File dir = new File(args[0]);
    // A plain text box before the title in drawing order; the title has two paragraphs.
    try (HSLFSlideShow show = new HSLFSlideShow()) {
      HSLFSlide first = show.createSlide();
      textBox(first, "Draft for the board", 400);
      first.addTitle().setText("Annual Report\n2024 \u2013 \u00DCberblick");
      show.createSlide().addTitle().setText("Second slide");
      write(show, dir, "poi-heading-title.ppt");
    }
    // A centred title (the title slide's placeholder) over its subtitle.
    try (HSLFSlideShow show = new HSLFSlideShow()) {
      HSLFSlide first = show.createSlide();
      HSLFTextBox title = textBox(first, "Caf\u00E9 Termin\u00E9", 100);
      title.setPlaceholder(Placeholder.CENTERED_TITLE);
      title.setRunType(TextHeaderAtom.CENTER_TITLE_TYPE);
      HSLFTextBox subtitle = textBox(first, "A subtitle", 200);
      subtitle.setRunType(TextHeaderAtom.CENTRE_BODY_TYPE);
      write(show, dir, "poi-heading-centre-title.ppt");
    }
    // No title: a blank text box, then text inside a group, then another text box.
    try (HSLFSlideShow show = new HSLFSlideShow()) {
      HSLFSlide first = show.createSlide();
      textBox(first, "   ", 50);
      HSLFGroupShape group = first.createGroup();
      HSLFTextBox grouped = group.createTextBox();
      grouped.setText("First words\non the slide");
      grouped.setAnchor(new Rectangle(54, 150, 612, 40));
      textBox(first, "Later text", 300);
      show.createSlide().addTitle().setText("Title of the second slide");
      write(show, dir, "poi-heading-no-title.ppt");
    }
  }
}
