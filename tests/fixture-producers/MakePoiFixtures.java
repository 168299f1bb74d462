// Writes the Apache POI fixtures of tests/data (see tests/data/README.md):
//   java -cp /usr/share/java/poi.jar:/usr/share/java/poi-scratchpad.jar:/usr/share/java/commons-collections4.jar:\
//     /usr/share/java/commons-math3.jar:/usr/share/java/commons-codec.jar tests/fixture-producers/MakePoiFixtures.java tests/data
import java.io.File;
import java.io.FileOutputStream;
import java.io.OutputStream;
import java.time.Instant;
import java.util.Date;

import org.apache.poi.hpsf.PropertySetFactory;
import org.apache.poi.hpsf.SummaryInformation;
import org.apache.poi.hslf.usermodel.HSLFSlideShow;
import org.apache.poi.hssf.usermodel.HSSFWorkbook;
import org.apache.poi.poifs.filesystem.POIFSFileSystem;

public class MakePoiFixtures {
  static Date utc(String iso) { return Date.from(Instant.parse(iso)); }

  static void fill(SummaryInformation si, String title, String author) {
    si.setTitle(title);
    si.setSubject("Finance");
    si.setAuthor(author);
    si.setKeywords("budget; 2004");
    si.setComments("Line one\nLine two \"quoted\" \\ back");
    si.setTemplate("Normal.dot");
    si.setLastAuthor("Charles Babbage");
    si.setRevNumber("7");
    si.setCreateDateTime(utc("2004-03-05T14:07:33Z"));
    si.setLastSaveDateTime(utc("2004-03-06T09:00:00Z"));
    si.setLastPrinted(utc("2004-03-06T08:30:00Z"));
    si.setEditTime(90L * 600_000_000L);
    si.setPageCount(3);
    si.setWordCount(1234);
    si.setCharCount(5678);
  }

  // A compound file that holds nothing but a summary stream in the given code page.
  static void summaryOnly(File dir, String name, int codePage, String title, String author) throws Exception {
    SummaryInformation si = PropertySetFactory.newSummaryInformation();
    si.getFirstSection().setCodepage(codePage);
    fill(si, title, author);
    try (POIFSFileSystem fs = new POIFSFileSystem(); OutputStream out = new FileOutputStream(new File(dir, name))) {
      si.write(fs.getRoot(), SummaryInformation.DEFAULT_STREAM_NAME);
      fs.writeFilesystem(out);
    }
  }

  public static void main(String[] args) throws Exception {
    File dir = new File(args[0]);
    try (HSSFWorkbook wb = new HSSFWorkbook(); OutputStream out = new FileOutputStream(new File(dir, "poi-workbook.xls"))) {
      wb.createSheet("Sheet1").createRow(0).createCell(0).setCellValue("Quorvane");
      wb.createInformationProperties();
      fill(wb.getSummaryInformation(), "Quarterly Report", "Ada Lovelace");
      wb.write(out);
    }
    try (HSLFSlideShow ppt = new HSLFSlideShow(); OutputStream out = new FileOutputStream(new File(dir, "poi-slides.ppt"))) {
      ppt.createSlide();
      ppt.getSlideShowImpl().createInformationProperties();
      fill(ppt.getSlideShowImpl().getSummaryInformation(), "Kick-off", "Grace Hopper");
      ppt.write(out);
    }
    summaryOnly(dir, "poi-cp1251.doc", 1251, "\u041E\u0442\u0447\u0451\u0442", "\u0410\u043D\u043D\u0430");
    summaryOnly(dir, "poi-utf8.doc", 65001, "Caf\u00E9 \u65E5\u672C \uD83D\uDE00", "J\u00F6rg");
    summaryOnly(dir, "poi-utf16.doc", 1200, "\u00DCber Gr\u00F6\u00DFe", "Zo\u00EB");
    summaryOnly(dir, "poi-cp932.doc", 932, "\u65E5\u672C\u8A9E\u306E\u6587\u66F8", "\u5C71\u7530");
  }
}
